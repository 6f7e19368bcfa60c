/*
 * Tests TickCount driven by a virtual clock, TickIsAfter on a table of counts around the wrap, and
 * the default path against the monotonic clock read directly.
 */
#include "platform/carbon/Ticks.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Repeats the conversion in Ticks.cpp so the test can bracket TickCount between two readings.
UInt32 MonotonicTicksNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return UInt32(UInt64(now.tv_sec) * 60 + UInt64(now.tv_nsec) * 60 / 1'000'000'000);
}

TEST(TicksTest, VirtualClockDrivesTickCountAcrossTheWrap) {
    // Starts 16 ticks short of the wrap, so advancing 0x20 lands on 0x10.
    VirtualTickClock clock(0xFFFFFFF0);
    InstallTickClock(&clock);
    EXPECT_EQ(InstalledTickClock(), &clock);
    const UInt32 start = TickCount();
    EXPECT_EQ(start, 0xFFFFFFF0u);
    clock.Advance(0x20);
    EXPECT_EQ(TickCount(), 0x10u);
    // Elapsed ticks stay right across the wrap with unsigned subtraction.
    EXPECT_EQ(TickCount() - start, 0x20u);
    InstallTickClock(nullptr);
    EXPECT_EQ(InstalledTickClock(), nullptr);
}

TEST(TicksTest, TickIsAfterOrdersCountsAcrossTheWrap) {
    const struct {
        UInt32 a, b;
        bool after;
    } rows[] = {
        {1001, 1000, true},
        {1000, 1000, false},
        {1000, 1001, false},
        {0x00000002, 0xFFFFFFFE, true}, // four ticks on, past the wrap
        {0xFFFFFFFE, 0x00000002, false},
        {0x7FFFFFFF, 0x00000000, true}, // the longest span that still orders
        {0x80000000, 0x00000000, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TickIsAfter(row.a, row.b), row.after) << std::hex << row.a << " after " << row.b;
}

TEST(TicksTest, CountsSixtiethsOfTheMonotonicClock) {
    const UInt32 before = MonotonicTicksNow();
    const UInt32 ticks = TickCount();
    const UInt32 after = MonotonicTicksNow();
    // Differences taken from before, unsigned, keep the bracket right even if the count wraps
    // between readings.
    EXPECT_LE(ticks - before, after - before);
}

} // namespace
