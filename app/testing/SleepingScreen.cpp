/*
 * Waits only on the signal descriptor until the deadline, and returns the signal's event, or
 * nothing on timeout.
 */
#include "app/testing/SleepingScreen.h"

#include "platform/windowserver/ScreenDeadline.h"

std::optional<ScreenEvent> SleepingScreen::WaitEvent(std::optional<UInt32> timeoutTicks) {
    pollfd signals{mSignals.ReadFd(), POLLIN, 0};
    if (!ScreenDeadline(timeoutTicks).Poll(&signals, 1)) return std::nullopt;
    return mSignals.TakeEvent();
}
