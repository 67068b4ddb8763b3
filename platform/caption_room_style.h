#pragma once

#include <QProxyStyle>

// The desktop's own style, except that a button too low for its caption within the style's padding lets
// the caption use that padding, as the classic buttons that the layouts were drawn for did, instead of
// clipping it. Windows' style pads a button by four pixels a side, so the layouts' 17-pixel buttons
// would cut the bottom off their captions there.
class CaptionRoomStyle final : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};
