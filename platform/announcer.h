#pragma once

#include <QWidget>

// Has a screen reader speak a text at once, without taking the focus and without drawing anything. From
// Qt 6.8 on it sends the text as an announcement, which is what announcements are for. Before, on Windows
// it sends the window's value change with the text, which Qt passes on to Windows as a notification to
// speak; elsewhere it is an invisible notification that appears anew with each text, which screen readers
// speak by themselves.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget& window);

    void announce(const QString& text);
};
