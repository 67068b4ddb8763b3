#include "message_box.h"

#include "focus_return.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// What a title bar holds beside the title: the window's icon and its buttons, with their spacing.
constexpr int TitleBarButtonsWidth = 120;

// Title bars are mostly drawn in a bold face of the desktop's title font.
int titleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarButtonsWidth;
}

// A message box sizes itself to its prompt alone, so a short prompt would leave its title cut short.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void ShowMessageBox(QWidget* parent, const QString& title, const QString& prompt)
{
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // A prompt that the mouse can select takes the focus on a click, and a screen reader leaves such
    // text to be read when it has the focus, which the keyboard never gives it: the box is read without
    // its prompt. A prompt that takes no focus is read with the box.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    widenForTitle(box);
    box.exec();
    // Some window managers leave no window with the focus when a box closes; the window that opened it
    // takes the focus back.
    if (parent)
        giveKeyboardTo(*parent->window(), FocusAsked::OtherClosed);
}
