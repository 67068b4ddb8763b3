#include "focus_arrivals.h"

// Windows hands a program a timer's message only when no other message waits, so the messages that its
// window was activated, and Qt's word on them, come before any look of the watch: nothing to record.
struct FocusArrivals::Record {};

FocusArrivals::FocusArrivals(const QWindow&) {}

FocusArrivals::~FocusArrivals() = default;

bool FocusArrivals::windowHadTheKeyboard()
{
    return had;
}
