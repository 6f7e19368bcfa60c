#include "app/testing/SleepingScreen.h"

#include <poll.h>

std::optional<ScreenEvent> SleepingScreen::WaitEvent(std::optional<UInt32> timeoutTicks) {
    // Ticks to milliseconds, rounded up: the loop wakes when it asked, not a moment before.
    const int waitMs = timeoutTicks ? int((UInt64(*timeoutTicks) * 1000 + 59) / 60) : -1;
    pollfd signals{mSignals.ReadFd(), POLLIN, 0};
    if (poll(&signals, 1, waitMs) <= 0) return std::nullopt;
    return mSignals.TakeEvent();
}
