#include "cut_texts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cstdlib>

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

// The pixels of an area that the text covers at least half: its ink, without the faint edges of
// anti-aliasing, whatever is behind it.
QRect inkBounds(const QImage& with, const QImage& without, const QRect& area, QColor text)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (coverage(with.pixel(x, y), without.pixel(x, y), text) >= 0.5)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How the control lays its text out: a label that wraps does so at its own width; other texts are one line.
struct TextLayout {
    int flags = Qt::AlignLeft | Qt::AlignTop;
    int wrapWidth = 0;
};

TextLayout layoutOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (!label->wordWrap())
            return {};
        const int horizontal = int(label->alignment() & Qt::AlignHorizontal_Mask);
        return {horizontal | Qt::AlignTop | Qt::TextWordWrap, label->contentsRect().width() - 2 * label->margin()};
    }
    return {Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, 0};
}

// The width and height of the ink of the text painted black on white with nothing to clip it, at the
// window's pixel ratio and in the control's font at the window's resolution; the smallest of four
// paintings half a device pixel apart, as the control may place its text between pixels.
QSize unclippedInk(const QWidget& control, const QString& text, qreal ratio)
{
    const TextLayout layout = layoutOf(control);
    const int margin = 20;
    int width = layout.wrapWidth > 0 ? layout.wrapWidth : 2 * control.width() + 100;
    int height = 2 * control.height() + 100;
    for (;;) {
        QSize smallest(INT_MAX, INT_MAX);
        bool room = true;
        for (const qreal dx : {0.0, 0.5}) {
            for (const qreal dy : {0.0, 0.5}) {
                const QSize canvasSize(width + 2 * margin, height + 2 * margin);
                QImage canvas((QSizeF(canvasSize) * ratio).toSize(), QImage::Format_RGB32);
                canvas.setDevicePixelRatio(ratio);
                canvas.setDotsPerMeterX(qRound(control.logicalDpiX() / 0.0254));
                canvas.setDotsPerMeterY(qRound(control.logicalDpiY() / 0.0254));
                canvas.fill(Qt::white);
                {
                    QPainter painter(&canvas);
                    painter.setFont(control.font());
                    painter.setPen(Qt::black);
                    painter.drawText(QRectF(margin + dx / ratio, margin + dy / ratio, width, height),
                                     layout.flags | Qt::TextDontClip, text);
                }
                QImage blank(canvas.size(), QImage::Format_RGB32);
                blank.fill(Qt::white);
                const QRect ink = inkBounds(canvas, blank, canvas.rect(), Qt::black);
                room = room && ink.isValid() && ink.left() > 0 && ink.top() > 0 && ink.right() < canvas.width() - 1 &&
                       ink.bottom() < canvas.height() - 1;
                smallest = smallest.boundedTo(ink.size());
            }
        }
        if (room)
            return smallest;
        // Text that reached the canvas's edge may have been cut by it: a larger canvas, the same width.
        if (layout.wrapWidth == 0)
            width *= 2;
        height *= 2;
    }
}

} // namespace

bool showsTextWhole(QWidget& control)
{
    const QString text = textOf(control);
    if (text.isEmpty())
        return true;
    QWidget& window = *control.window();
    const QImage with = windowPixels(window);
    const QImage without = windowPixelsWithoutText(window, control);
    const qreal ratio = with.devicePixelRatio();
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    const QRect shown = QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio).toAlignedRect() & with.rect();
    const QSize ink = inkBounds(with, without, shown, control.palette().color(textRole(control))).size();
    const QSize needed = unclippedInk(control, text, ratio);
    return ink.width() >= needed.width() && ink.height() >= needed.height();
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
