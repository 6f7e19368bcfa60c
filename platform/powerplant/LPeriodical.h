#pragma once
// An object that gets time on every pass of the event loop while it is repeating.

#include "platform/carbon/Events.h"

#include <optional>
#include <vector>

class LPeriodical {
public:
    LPeriodical() = default;
    virtual ~LPeriodical();

    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;

    virtual void SpendTime(const EventRecord& inMacEvent) = 0;
    // The tick count from which SpendTime next has something to do; nothing (the default) for a
    // repeater that wants a look every kLookTicks. The event loop sleeps until the earliest.
    virtual std::optional<UInt32> GetDueTicks() const { return std::nullopt; }
    static constexpr UInt32 kLookTicks = 6;

    void StartRepeating();
    void StopRepeating();
    bool IsRepeating() const;

    // Gives every repeater its SpendTime. A repeater may start or stop repeaters, itself
    // included, or delete itself during the pass; one started during it waits for the next.
    static void DevoteTimeToRepeaters(const EventRecord& inMacEvent);
    // The ticks from inNow until the first repeater is due, 0 when one is due already; nothing
    // when none repeats.
    static std::optional<UInt32> TicksUntilDue(UInt32 inNow);

private:
    // A stopped repeater leaves a null slot while a pass runs; the pass compacts afterwards.
    static inline std::vector<LPeriodical*> sRepeaters;
    static inline int sPassDepth = 0;
};
