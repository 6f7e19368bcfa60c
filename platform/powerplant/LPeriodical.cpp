#include "platform/powerplant/LPeriodical.h"

#include <algorithm>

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
    if (sPassDepth > 0) {
        *it = nullptr;
    } else {
        sRepeaters.erase(it);
    }
}

bool LPeriodical::HasRepeaters() {
    return std::any_of(sRepeaters.begin(), sRepeaters.end(),
                       [](const LPeriodical* p) { return p != nullptr; });
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& inMacEvent) {
    // Keeps the pass count right when a repeater throws.
    struct PassGuard {
        PassGuard() { ++sPassDepth; }
        ~PassGuard() {
            if (--sPassDepth == 0) {
                sRepeaters.erase(std::remove(sRepeaters.begin(), sRepeaters.end(), nullptr),
                                 sRepeaters.end());
            }
        }
    } guard;
    const size_t count = sRepeaters.size();
    for (size_t i = 0; i < count; ++i) {
        // Read the slot afresh each time: an earlier SpendTime may have cleared it.
        if (LPeriodical* repeater = sRepeaters[i]) repeater->SpendTime(inMacEvent);
    }
}
