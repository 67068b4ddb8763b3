#include "text_room.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

const char* const DesignedGeometryProperty = "designedGeometry";

// What the label must keep clear of: the other visible-by-design labels with text, buttons and fields.
// Pictures are not controls; text is drawn over them by design.
std::vector<QRect> otherControls(const QLabel& label)
{
    std::vector<QRect> controls;
    for (QObject* child : label.parentWidget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == &label || widget->isHidden())
            continue;
        const auto* otherLabel = qobject_cast<QLabel*>(widget);
        if ((otherLabel && !otherLabel->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QLineEdit*>(widget))
            controls.push_back(widget->geometry());
    }
    return controls;
}

// The size that the label's text takes with this much width for its lines: as wide as its longest
// line, and wrapped at that width where the label wraps.
QSize textSize(const QLabel& label, int lineWidth)
{
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return label.fontMetrics().boundingRect(QRect(0, 0, lineWidth, QWIDGETSIZE_MAX), flags, label.text()).size();
}

} // namespace

QRect designedGeometry(const QLabel& label)
{
    const QVariant designed = label.property(DesignedGeometryProperty);
    return designed.isValid() ? designed.toRect() : label.geometry();
}

void giveTextRoom(QLabel& label)
{
    const QRect designed = designedGeometry(label);
    label.setProperty(DesignedGeometryProperty, designed);
    const QWidget& window = *label.parentWidget();
    const int margin = label.margin();
    const QSize frame = label.size() - label.contentsRect().size() + QSize(2 * margin, 2 * margin);
    const auto needed = [&](int width) { return textSize(label, width - frame.width()) + frame; };
    // A label may reach past the window's edge; only the part inside shows its text.
    const auto fits = [&](const QRect& geometry) {
        const QRect shown = geometry.intersected(window.rect());
        const QSize size = needed(shown.width());
        return size.width() <= shown.width() && size.height() <= shown.height();
    };

    QRect geometry = designed;
    if (!fits(designed)) {
        const std::vector<QRect> controls = otherControls(label);
        // A control that touches or overlaps the label's design on a side is a limit there too: the
        // label keeps the row or column it shares with it by design, and takes none beyond.
        int left = 0;
        int right = window.width();
        for (const QRect& control : controls) {
            if (control.top() > designed.bottom() || control.bottom() < designed.top())
                continue;
            if (control.right() > designed.right())
                right = std::min(right, std::max(control.left(), designed.right() + 1));
            if (control.left() < designed.left())
                left = std::max(left, std::min(control.right(), designed.left() - 1) + 1);
        }
        const int growth = needed(QWIDGETSIZE_MAX / 2).width() - designed.width();
        if (growth > 0) {
            if (label.alignment() & Qt::AlignHCenter) {
                const int side = std::max(0, std::min({(growth + 1) / 2, designed.left() - left, right - 1 - designed.right()}));
                geometry.adjust(-side, 0, side, 0);
            } else {
                geometry.setRight(std::max(designed.right(), std::min(designed.right() + growth, right - 1)));
            }
        }

        const int tall = needed(geometry.width()).height();
        if (tall > geometry.height()) {
            int bottom = window.height();
            for (const QRect& control : controls) {
                if (control.bottom() > designed.bottom() && control.left() <= geometry.right() && control.right() >= geometry.left())
                    bottom = std::min(bottom, std::max(control.top(), designed.bottom() + 1));
            }
            geometry.setBottom(std::max(designed.bottom(), std::min(geometry.top() + tall - 1, bottom - 1)));
        }
    }
    if (label.geometry() != geometry)
        label.setGeometry(geometry);
}

void giveTextsRoom(QWidget& window)
{
    for (QObject* child : window.children()) {
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty())
            giveTextRoom(*label);
    }
}
