#pragma once
// The numbered methods of the modem driver's user client.

#include "platform/carbon/CarbonTypes.h"

enum DriverMethod : UInt32 {
    MethodOpen = 0,
    MethodClose = 1,
    MethodReadLinkInfo = 2,
    MethodReadDeviceInfo = 4,
    MethodReadVersionInfo = 5,
    MethodReadTraffic = 6,
    MethodWriteSetting = 8,
};

// The scalar input that goes with every setting write.
inline constexpr int kWriteSettingScalar = 1;

// The class names the driver publishes its service under, in order of preference.
inline constexpr const char* kDriverClassNames[2] = {"dunmere_Kolvex", "halvorn_KolvexModemType"};
