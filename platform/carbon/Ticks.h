#pragma once
// The system tick count: 60 ticks a second since an arbitrary start, unsigned, wrapping.

#include "platform/carbon/CarbonTypes.h"

UInt32 TickCount();

// Whether tick count a comes after tick count b. Counts are compared by their signed
// difference, so the order stays right across the wrap for counts less than 2^31 ticks
// (about 414 days) apart.
constexpr bool TickIsAfter(UInt32 a, UInt32 b) {
    return static_cast<SInt32>(a - b) > 0;
}

// A clock that TickCount reads instead of the monotonic one.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual UInt32 Now() = 0;
};

// Installs the clock; nullptr brings back the monotonic clock. The caller keeps ownership.
void InstallTickClock(TickClock* clock);
TickClock* InstalledTickClock();

// A clock that moves only when told to, for tests and scripted runs.
class VirtualTickClock : public TickClock {
public:
    explicit VirtualTickClock(UInt32 start = 0) : mNow(start) {}
    UInt32 Now() override { return mNow; }
    void Advance(UInt32 ticks) { mNow += ticks; }
    void Set(UInt32 now) { mNow = now; }

private:
    UInt32 mNow;
};
