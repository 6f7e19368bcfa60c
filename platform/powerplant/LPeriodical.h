#pragma once
// An object that gets time on every pass of the event loop while it is repeating.

#include "platform/carbon/Events.h"

#include <vector>

class LPeriodical {
public:
    LPeriodical() = default;
    virtual ~LPeriodical();

    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;

    virtual void SpendTime(const EventRecord& inMacEvent) = 0;

    void StartRepeating();
    void StopRepeating();
    bool IsRepeating() const;

    // Gives every repeater its SpendTime. A repeater may start or stop repeaters, itself
    // included, or delete itself during the pass; one started during it waits for the next.
    static void DevoteTimeToRepeaters(const EventRecord& inMacEvent);
    static bool HasRepeaters();

private:
    // A stopped repeater leaves a null slot while a pass runs; the pass compacts afterwards.
    static inline std::vector<LPeriodical*> sRepeaters;
    static inline int sPassDepth = 0;
};
