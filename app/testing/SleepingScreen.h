#pragma once
// For benchmarks: a screen that shows nothing and reports no user's events. It waits as long as
// the event loop asks, and reports Quit when a signal asks the program to end (see
// SignalEvents.h), so the program's own cost shows without any screen's.

#include "platform/windowserver/Screen.h"
#include "platform/windowserver/SignalEvents.h"

class SleepingScreen : public Screen {
public:
    void Present(const DisplayState&) override {}
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> timeoutTicks) override;
    void PrintSnapshot(const DisplayState&, UInt32) override {}

private:
    SignalEvents mSignals;
};
