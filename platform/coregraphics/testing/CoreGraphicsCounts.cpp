#include "platform/coregraphics/testing/CoreGraphicsCounts.h"

#include "platform/coregraphics/CoreGraphicsHooks.h"
#include "platform/fileio/testing/LiveObjectCounter.h"

namespace {

// Made before main, so they see every object; never destroyed, as the hooks that call them.
LiveObjectCounter& gImages = *new LiveObjectCounter(CGImageHook());
LiveObjectCounter& gContexts = *new LiveObjectCounter(DockTileContextHook());

} // namespace

long LiveCGImageCount() {
    return gImages.Live();
}

long LiveCGContextCount() {
    return gContexts.Live();
}
