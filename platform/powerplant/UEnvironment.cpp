#include "platform/powerplant/UEnvironment.h"

void UEnvironment::InitEnvironment() {
    // This platform always draws Appearance controls and delivers the core Apple Events.
    sFeatures = env_HasAppearance | env_HasAppleEvents;
}
