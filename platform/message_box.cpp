#include "message_box.h"

#include <QMessageBox>

void ShowMessageBox(QWidget* parent, const QString& title, const QString& prompt)
{
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, parent);
    box.exec();
}
