#include "cut_texts.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A control may reach past its window's edge; only the part inside is seen.
QRect shownPart(const QWidget& control, const QRect& area)
{
    const QWidget* window = control.window();
    return area.intersected(QRect(control.mapFrom(window, QPoint(0, 0)), window->size()));
}

bool buttonShowsWhole(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect room = shownPart(button, button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button));
    const QRect needed = button.fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, button.text());
    return room.contains(needed);
}

QString described(const QWidget& control, const QString& text)
{
    return control.objectName() + QStringLiteral(": ") + text;
}

} // namespace

bool labelShowsWhole(const QLabel& label, const QString& text)
{
    const int margin = label.margin();
    const QRect room = shownPart(label, label.contentsRect().adjusted(margin, margin, -margin, -margin));
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label.fontMetrics().boundingRect(room, flags, text));
}

std::vector<QString> cutTexts(const QWidget& window)
{
    std::vector<QString> cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && !labelShowsWhole(*label, label->text()))
            cut.push_back(described(*label, label->text()));
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isVisible() && !buttonShowsWhole(*button))
            cut.push_back(described(*button, button->text()));
    }
    return cut;
}
