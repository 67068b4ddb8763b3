#include "cut_texts.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

QString textOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->text();
    return {};
}

// The colour the control draws its text in: a button's caption in ButtonText, a label in its own role.
QPalette::ColorRole textRole(const QWidget& control)
{
    return qobject_cast<const QPushButton*>(&control) ? QPalette::ButtonText : control.foregroundRole();
}

// The window as it paints itself, in device pixels.
QImage windowPixels(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window painted again with the control's text in a transparent colour, which draws nothing; a
// palette change tells a screen reader nothing, so boxes can be judged while a test listens to one.
QImage windowPixelsWithoutText(QWidget& window, QWidget& control)
{
    const bool ownPalette = control.testAttribute(Qt::WA_SetPalette);
    const QPalette original = control.palette();
    QPalette invisible = original;
    invisible.setColor(textRole(control), Qt::transparent);
    control.setPalette(invisible);
    QImage pixels = windowPixels(window);
    control.setPalette(ownPalette ? original : QPalette());
    return pixels;
}

// How much of a pixel the text covers, from what the text changed there: the share of the way from the
// colour behind the text to the text's colour, in the channel where the two differ most. Where they hardly
// differ, the text cannot be seen, and counts as not there.
double coverage(QRgb with, QRgb without, QColor text)
{
    const int channels[][3] = {{qRed(with), qRed(without), text.red()},
                               {qGreen(with), qGreen(without), text.green()},
                               {qBlue(with), qBlue(without), text.blue()}};
    int contrast = 0;
    double covered = 0;
    for (const auto& [shown, behind, ink] : channels) {
        if (std::abs(ink - behind) > contrast) {
            contrast = std::abs(ink - behind);
            covered = double(shown - behind) / (ink - behind);
        }
    }
    return contrast >= 48 ? covered : 0;
}

// The lines of a text's ink in an area, top to bottom, each as the bounds of the pixels that the text
// covers at least half: its ink without the faint edges of anti-aliasing, whatever is behind it. A line
// ends at two rows of pixels with no ink at 100 %, four at 200 %: the tail of a comma and the breve of
// "й" may stand apart from their line by a little less.
std::vector<QRect> inkLines(const QImage& with, const QImage& without, const QRect& area, QColor text)
{
    const int lineGap = std::max(2, int(std::ceil(2 * with.devicePixelRatio())));
    std::vector<QRect> lines;
    int emptyRows = lineGap;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRect row;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (coverage(with.pixel(x, y), without.pixel(x, y), text) >= 0.5)
                row |= QRect(x, y, 1, 1);
        }
        if (row.isValid()) {
            if (emptyRows >= lineGap)
                lines.emplace_back();
            lines.back() |= row;
            emptyRows = 0;
        } else {
            ++emptyRows;
        }
    }
    return lines;
}

// How the control lays its text out: a label that wraps does so at its own width; other texts are one line.
struct TextLayout {
    Qt::Alignment alignment = Qt::AlignLeft;
    int wrapWidth = 0;
};

TextLayout layoutOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->wordWrap())
        return {label->alignment() & Qt::AlignHorizontal_Mask, label->contentsRect().width() - 2 * label->margin()};
    return {};
}

// The outlines of the text's glyphs, laid out in the control's font as the control lays them out. They
// come from the font itself, not from the platform's drawing of it, which may leave a glyph out.
QPainterPath textOutlines(const QWidget& control, const QString& text, QPaintDevice& device)
{
    const TextLayout layout = layoutOf(control);
    QTextLayout lines(text, control.font(), &device);
    QTextOption option(layout.alignment);
    option.setWrapMode(layout.wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    lines.setTextOption(option);
    lines.beginLayout();
    qreal top = 0;
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(layout.wrapWidth > 0 ? layout.wrapWidth : QWIDGETSIZE_MAX);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    lines.endLayout();
    QPainterPath outlines;
    for (const QGlyphRun& run : lines.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outlines.addPath(font.pathForGlyph(glyphs[i]).translated(places[i]));
    }
    return outlines;
}

// The lines of the ink of the text with nothing to clip it: its glyph outlines filled black on white
// with anti-aliasing, at the window's pixel ratio and resolution.
std::vector<QRect> unclippedInk(const QWidget& control, const QString& text, qreal ratio)
{
    QImage canvas(1, 1, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.setDotsPerMeterX(qRound(control.logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(control.logicalDpiY() / 0.0254));
    const QPainterPath outlines = textOutlines(control, text, canvas);
    const int margin = 4;
    const QRectF bounds = outlines.boundingRect();
    canvas = canvas.scaled(((bounds.size() + QSizeF(2 * margin, 2 * margin)) * ratio).toSize());
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outlines.translated(QPointF(margin, margin) - bounds.topLeft()), Qt::black);
    }
    QImage blank(canvas.size(), QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    return inkLines(canvas, blank, canvas.rect(), Qt::black);
}

} // namespace

bool showsTextWhole(QWidget& control)
{
    const QString text = textOf(control);
    if (text.isEmpty())
        return true;
    QWidget& window = *control.window();
    // Judged as the window settles: a box lays itself out again once the desktop has given it its size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage with = windowPixels(window);
    const QImage without = windowPixelsWithoutText(window, control);
    const qreal ratio = with.devicePixelRatio();
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    const QRect shown = QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio).toAlignedRect() & with.rect();
    const std::vector<QRect> shownLines = inkLines(with, without, shown, control.palette().color(textRole(control)));
    const std::vector<QRect> wholeLines = unclippedInk(control, text, ratio);
    if (shownLines.size() != wholeLines.size())
        return false;
    // Hinting fits the drawn glyphs to whole pixels: each end of a line may come a pixel or so in from its
    // outline (Windows' hinting took up to three between them), and its top or bottom a pixel of the
    // layout, where the thin tail of a comma may fade below half a pixel. Ink that runs up to an edge of
    // what the window shows of the control, on a side its text overflows to, was cut there, and has no
    // such slack: left-aligned text overflows to the right, centred text to both sides.
    const int heightSlack = int(std::ceil(ratio));
    const auto* label = qobject_cast<const QLabel*>(&control);
    const Qt::Alignment alignment = label ? label->alignment() : Qt::Alignment(Qt::AlignCenter);
    for (std::size_t i = 0; i < shownLines.size(); ++i) {
        const QRect& line = shownLines[i];
        const bool atSide = (!(alignment & Qt::AlignRight) && line.right() >= shown.right()) ||
                            (!(alignment & Qt::AlignLeft) && line.left() <= shown.left());
        const bool atEnd = (!(alignment & Qt::AlignBottom) && line.bottom() >= shown.bottom()) ||
                           (!(alignment & Qt::AlignTop) && line.top() <= shown.top());
        if (line.width() < wholeLines[i].width() - (atSide ? 0 : 3) ||
            line.height() < wholeLines[i].height() - (atEnd ? 0 : heightSlack))
            return false;
    }
    return true;
}

std::vector<QString> cutTexts(QWidget& window)
{
    std::vector<QString> cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString text = textOf(*control);
        if (!text.isEmpty() && control->isVisible() && !showsTextWhole(*control))
            cut.push_back(control->objectName() + QStringLiteral(": ") + text);
    }
    return cut;
}
