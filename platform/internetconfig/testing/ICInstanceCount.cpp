#include "platform/internetconfig/testing/ICInstanceCount.h"

#include "platform/fileio/testing/LiveObjectCounter.h"
#include "platform/internetconfig/InternetConfigHook.h"

namespace {

// Made before main, so it sees every instance; never destroyed, as the hook that calls it.
LiveObjectCounter& gInstances = *new LiveObjectCounter(ICInstanceHook());

} // namespace

long LiveICInstanceCount() {
    return gInstances.Live();
}
