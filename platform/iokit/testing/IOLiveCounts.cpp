#include "platform/iokit/testing/IOLiveCounts.h"

#include "platform/corefoundation/testing/CFObjectCount.h"
#include "platform/fileio/testing/LiveObjectCounter.h"
#include "platform/iokit/IOKitHooks.h"

namespace {

// Made before main, so they see every object; never destroyed, as the hooks that call them.
LiveObjectCounter& gMasterPorts = *new LiveObjectCounter(IOMasterPortHook());
LiveObjectCounter& gIterators = *new LiveObjectCounter(IOIteratorHook());
LiveObjectCounter& gServices = *new LiveObjectCounter(IOServiceHook());
LiveObjectCounter& gConnections = *new LiveObjectCounter(IOConnectionHook());

} // namespace

IOLiveCounts IOKitLiveCounts() {
    IOLiveCounts counts;
    counts.masterPorts = gMasterPorts.Live();
    counts.cfObjects = CFLiveObjectCount();
    counts.iterators = gIterators.Live();
    counts.services = gServices.Live();
    counts.connections = gConnections.Live();
    return counts;
}
