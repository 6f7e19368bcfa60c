#pragma once
// For tests: counts the objects that a library's hook reports from the moment the counter is
// made (make it before any object, as a static), so that a leak shows; and makes one of the
// coming calls fail.

#include "platform/fileio/LiveObjectHook.h"

#include <algorithm>

class LiveObjectCounter {
public:
    explicit LiveObjectCounter(LiveObjectHook& ioHook) {
        ioHook.Set(
            [](void* inCounter, LiveObjectEvent inEvent) {
                return static_cast<LiveObjectCounter*>(inCounter)->Count(inEvent);
            },
            this);
    }
    LiveObjectCounter(const LiveObjectCounter&) = delete;
    LiveObjectCounter& operator=(const LiveObjectCounter&) = delete;

    long Live() const { return mLive; }
    // The making call numbered inCallsFromNow (1 is the next one) fails; 0 cancels.
    void FailCall(long inCallsFromNow) { mFailAfter = std::max(inCallsFromNow, 0L); }

private:
    bool Count(LiveObjectEvent inEvent) {
        switch (inEvent) {
        case LiveObjectEvent::kMaking:
            return !(mFailAfter > 0 && --mFailAfter == 0);
        case LiveObjectEvent::kMade:
            ++mLive;
            break;
        case LiveObjectEvent::kFreed:
            --mLive;
            break;
        }
        return true;
    }

    long mLive = 0;
    long mFailAfter = 0;
};
