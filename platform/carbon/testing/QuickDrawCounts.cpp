#include "platform/carbon/testing/QuickDrawCounts.h"

#include "platform/carbon/QuickDrawHook.h"
#include "platform/fileio/testing/LiveObjectCounter.h"

namespace {

// Made before main, so it sees every world; never destroyed, as the hook that calls it.
LiveObjectCounter& gWorlds = *new LiveObjectCounter(GWorldHook());

} // namespace

long LiveGWorldCount() {
    return gWorlds.Live();
}

void FailNewGWorldCall(long callsFromNow) {
    gWorlds.FailCall(callsFromNow);
}
