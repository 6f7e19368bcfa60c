/*
 * Keeps one shared list of repeating objects. StartRepeating appends to it, and StopRepeating
 * removes an entry, or only nulls its slot while a pass runs. DevoteTimeToRepeaters calls each
 * slot that was in the list when the pass began, and the outermost pass removes the nulls when it
 * ends.
 */
#include "platform/powerplant/LPeriodical.h"

#include "platform/carbon/Ticks.h"

#include <algorithm>

// A repeater deleted outside a pass leaves the list; deleted during one, it leaves a null slot
// that the pass skips.
LPeriodical::~LPeriodical() {
    StopRepeating();
}

bool LPeriodical::IsRepeating() const {
    return std::find(sRepeaters.begin(), sRepeaters.end(), this) != sRepeaters.end();
}

void LPeriodical::StartRepeating() {
    if (IsRepeating()) return;
    sRepeaters.push_back(this);
}

void LPeriodical::StopRepeating() {
    auto it = std::find(sRepeaters.begin(), sRepeaters.end(), this);
    if (it == sRepeaters.end()) return;
    // Erasing here would shift the indices the running loop reads, so the slot is only cleared.
    if (sPassDepth > 0) {
        *it = nullptr;
    } else {
        sRepeaters.erase(it);
    }
}

std::optional<UInt32> LPeriodical::TicksUntilDue(UInt32 inNow) {
    std::optional<UInt32> wait;
    for (const LPeriodical* repeater : sRepeaters) {
        if (repeater == nullptr) continue;
        UInt32 ticks = kLookTicks;
        // Compared by their difference, so the count's wrap changes nothing.
        if (const std::optional<UInt32> due = repeater->GetDueTicks())
            ticks = TickIsAfter(*due, inNow) ? *due - inNow : 0;
        // The first repeater seeds the minimum: with dues 1061 and 1020 at now 1000 it becomes 61,
        // then 20.
        wait = std::min(wait.value_or(ticks), ticks);
    }
    return wait;
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& inMacEvent) {
    // Keeps the pass count right when a repeater throws.
    struct PassGuard {
        PassGuard() { ++sPassDepth; }
        ~PassGuard() {
            // Only the outermost pass compacts, since an enclosing pass still reads the list by
            // index.
            if (--sPassDepth == 0) {
                sRepeaters.erase(std::remove(sRepeaters.begin(), sRepeaters.end(), nullptr),
                                 sRepeaters.end());
            }
        }
    } guard;
    // Counted once, so repeaters appended during the pass wait for the next one.
    const size_t count = sRepeaters.size();
    for (size_t i = 0; i < count; ++i) {
        // Read the slot afresh each time: an earlier SpendTime may have cleared it.
        if (LPeriodical* repeater = sRepeaters[i]) repeater->SpendTime(inMacEvent);
    }
}
