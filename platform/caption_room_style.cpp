#include "caption_room_style.h"

#include <QStyleOptionButton>

#include <algorithm>

QRect CaptionRoomStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    QRect contents = QProxyStyle::subElementRect(element, option, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != SE_PushButtonContents || !button)
        return contents;
    const int captionHeight =
        button->fontMetrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic, button->text).height();
    if (captionHeight <= contents.height())
        return contents;
    // The caption may take the padding, but not the frame.
    const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
    const QRect inside = option->rect.adjusted(0, frame, 0, -frame);
    QRect grown(0, 0, contents.width(), std::min(captionHeight, inside.height()));
    grown.moveCenter(contents.center());
    if (grown.top() < inside.top())
        grown.moveTop(inside.top());
    if (grown.bottom() > inside.bottom())
        grown.moveBottom(inside.bottom());
    return grown;
}
