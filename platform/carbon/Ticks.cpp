/*
 * TickCount reads the installed clock when one is set, else the monotonic clock in sixtieths of a
 * second; the pointer is stored with release and loaded with acquire, so a reader on another
 * thread sees the clock installed there.
 */
#include "platform/carbon/Ticks.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<TickClock*> sInstalledClock{nullptr};

UInt32 MonotonicTicks() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 500000000 ns give 120 + 30 = 150 ticks.
    const UInt64 ticks = UInt64(now.tv_sec) * 60 + UInt64(now.tv_nsec) * 60 / 1'000'000'000;
    return UInt32(ticks); // keeps the low 32 bits: the count wraps
}

} // namespace

UInt32 TickCount() {
    TickClock* clock = sInstalledClock.load(std::memory_order_acquire);
    return clock != nullptr ? clock->Now() : MonotonicTicks();
}

void InstallTickClock(TickClock* clock) {
    sInstalledClock.store(clock, std::memory_order_release);
}

TickClock* InstalledTickClock() {
    return sInstalledClock.load(std::memory_order_acquire);
}
