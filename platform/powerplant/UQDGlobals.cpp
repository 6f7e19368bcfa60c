#include "powerplant/UQDGlobals.h"

#include "powerplant/UScreenState.h"

void UQDGlobals::InitializeToolbox() {
    if (sInitialized) return;
    sInitialized = true;
    // Nothing has been drawn yet: the first pass of the event loop presents everything.
    UScreenState::Invalidate();
}
