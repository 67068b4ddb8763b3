/*
 * Both shortcuts are children of the window, so they work while it lives and are destroyed with
 * it.
 */
#include "window_keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void addWindowKeys(QWidget& window)
{
    QObject::connect(new QShortcut(QKeySequence::Close, &window), &QShortcut::activated, &window, &QWidget::close);
    QObject::connect(new QShortcut(QKeySequence::Quit, &window), &QShortcut::activated, &window, &QApplication::closeAllWindows);
}
