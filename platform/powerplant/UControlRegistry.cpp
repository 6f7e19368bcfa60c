#include "powerplant/UControlRegistry.h"

#include "powerplant/LBevelButton.h"
#include "powerplant/LProgressBar.h"
#include "powerplant/LStaticText.h"
#include "powerplant/LTabsControl.h"
#include "powerplant/TRegistrar.h"

void UControlRegistry::RegisterClasses() {
    TRegistrar<LStaticText>::Register();
    TRegistrar<LProgressBar>::Register();
    TRegistrar<LBevelButton>::Register();
    TRegistrar<LTabsControl>::Register();
}
