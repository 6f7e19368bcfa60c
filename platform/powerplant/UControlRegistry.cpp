/*
 * Registers the four control classes under their class IDs through TRegistrar, so that UReanimator
 * can build them from an object stream.
 */
#include "platform/powerplant/UControlRegistry.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/TRegistrar.h"

void UControlRegistry::RegisterClasses() {
    TRegistrar<LStaticText>::Register();
    TRegistrar<LProgressBar>::Register();
    TRegistrar<LBevelButton>::Register();
    TRegistrar<LTabsControl>::Register();
}
