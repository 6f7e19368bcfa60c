#include "platform/corefoundation/testing/CFObjectCount.h"

#include "platform/corefoundation/CFObjectHook.h"
#include "platform/fileio/testing/LiveObjectCounter.h"

namespace {

// Made before main, so it sees every object; never destroyed, as the hook that calls it.
LiveObjectCounter& gObjects = *new LiveObjectCounter(CFObjectHook());

} // namespace

CFIndex CFLiveObjectCount() {
    return gObjects.Live();
}
