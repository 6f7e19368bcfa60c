/*
 * Turns a tick timeout into a steady-clock end time, then polls until a descriptor is ready or
 * that time has passed, retrying after interruptions.
 */
#include "platform/windowserver/ScreenDeadline.h"

#include <algorithm>
#include <cerrno>

ScreenDeadline::ScreenDeadline(std::optional<UInt32> timeoutTicks)
    // Rounded up to whole milliseconds: the wait ends when the tick count has got there.
    : mEnd(timeoutTicks
               ? Clock::now() + std::chrono::milliseconds((UInt64(*timeoutTicks) * 1000 + 59) / 60)
               : Clock::time_point::max()) {}

bool ScreenDeadline::Poll(pollfd* fds, nfds_t count) const {
    for (;;) {
        int waitMs = -1;
        if (mEnd != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(mEnd - Clock::now());
            // The cap keeps the int cast in range; a longer wait simply loops.
            waitMs = int(std::clamp<long long>(left.count(), 0, 1'000'000));
        }
        const int ready = poll(fds, count, waitMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
        // A timeout before mEnd, as after a capped wait, polls again for the time that is left.
        if (ready == 0 && Clock::now() >= mEnd) return false;
    }
}
