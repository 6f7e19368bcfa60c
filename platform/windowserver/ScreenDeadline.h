#pragma once
// The end of a screen's WaitEvent: its timeout in ticks from now, and the wait in poll for the
// screen's descriptors that ends there.

#include "platform/carbon/CarbonTypes.h"

#include <chrono>
#include <optional>
#include <poll.h>

class ScreenDeadline {
public:
    // nullopt: no end.
    explicit ScreenDeadline(std::optional<UInt32> timeoutTicks);

    // Waits until a descriptor is ready (true) or the time is up or poll failed (false).
    bool Poll(pollfd* fds, nfds_t count) const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point mEnd;
};
