/*
 * Gives a push button's caption more height before the base style paints it. The label's option is
 * copied, its rectangle swapped for one fitted to the measured caption, and the copy drawn; other
 * elements pass through unchanged.
 */
#include "caption_room_style.h"

#include <QAbstractButton>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// The caption's rectangle, grown into the button's padding where the caption is taller than the style's
// contents rectangle; never into the frame.
QRect captionRoom(const QStyleOptionButton& caption, const QRect& button, int frame)
{
    const QRect contents = caption.rect;
    const int captionHeight =
        caption.fontMetrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic, caption.text).height();
    if (captionHeight <= contents.height())
        return contents;
    const QRect inside = button.adjusted(0, frame, 0, -frame);
    // A 17-pixel button with a frame of 2 leaves 13 inside, so a 15-pixel caption gets 13.
    QRect grown(0, 0, contents.width(), std::min(captionHeight, inside.height()));
    grown.moveCenter(contents.center());
    // Contents that sit off centre could push the grown rectangle over the frame, so it is shifted
    // back inside.
    if (grown.top() < inside.top())
        grown.moveTop(inside.top());
    if (grown.bottom() > inside.bottom())
        grown.moveBottom(inside.bottom());
    return grown;
}

} // namespace

void CaptionRoomStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* caption = qstyleoption_cast<const QStyleOptionButton*>(option);
    // A null widget fails this cast, so widget->rect() below has a button to ask.
    if (element == CE_PushButtonLabel && caption && qobject_cast<const QAbstractButton*>(widget)) {
        QStyleOptionButton roomier = *caption;
        roomier.rect = captionRoom(*caption, widget->rect(), pixelMetric(PM_DefaultFrameWidth, option, widget));
        QProxyStyle::drawControl(element, &roomier, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
