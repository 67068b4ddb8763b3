#pragma once

#include <QProxyStyle>

// The desktop's own style, except that a button too low for its caption within the style's padding lets
// the caption use that padding, as the classic buttons that the layouts were drawn for did, instead of
// clipping it. Windows' style pads a button by four pixels a side, so the layouts' 17-pixel buttons
// would cut the bottom off their captions there. Qt's styles paint a button's caption through the proxy
// (CE_PushButtonLabel) but place it with their own contents rectangle, so the room is given there.
// Without it Выход and О программе were cut under Wine at 175 and 200 %: TextsFit.* in texts_fit_on_windows.
class CaptionRoomStyle final : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
