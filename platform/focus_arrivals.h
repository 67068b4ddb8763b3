#pragma once

#include <memory>

class QWindow;

// Whether the desktop has given the keyboard to one window since the record began, told in the order
// the desktop did it: a program that was busy for a moment still learns that its window had the keyboard
// before the user turned to another program, where its own view of the focus would come too late.
class FocusArrivals {
public:
    explicit FocusArrivals(const QWindow& window);
    ~FocusArrivals();
    FocusArrivals(const FocusArrivals&) = delete;
    FocusArrivals& operator=(const FocusArrivals&) = delete;

    // Where the desktop keeps no such record, always false: the program's own view is all there is.
    bool windowHadTheKeyboard();

private:
    struct Record;
    std::unique_ptr<Record> record;
    bool had = false;
};
