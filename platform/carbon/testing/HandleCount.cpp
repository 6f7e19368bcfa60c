#include "platform/carbon/testing/HandleCount.h"

#include "platform/carbon/MacMemoryHook.h"
#include "platform/fileio/testing/LiveObjectCounter.h"

namespace {

// Made before main, so it sees every handle; never destroyed, as the hook that calls it.
LiveObjectCounter& gHandles = *new LiveObjectCounter(HandleHook());

} // namespace

long LiveHandleCount() {
    return gHandles.Live();
}
