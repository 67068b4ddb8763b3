#pragma once

#include <QWidget>

// Has a screen reader speak a text at once, without taking the focus and without drawing anything: an
// invisible notification that appears anew with each text, which is what screen readers speak by
// themselves.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget& window);

    void announce(const QString& text);
};
