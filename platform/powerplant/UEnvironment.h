#pragma once
// The features of the system the application runs on, read once at start-up.

#include "platform/carbon/CarbonTypes.h"

enum EEnvironmentFeature : UInt32 {
    env_HasAppearance = 0x0001,
    env_HasAppleEvents = 0x0002,
};

class UEnvironment {
public:
    static void InitEnvironment();
    static bool HasFeature(EEnvironmentFeature inFeature) { return (sFeatures & inFeature) != 0; }

private:
    static inline UInt32 sFeatures = 0;
};
