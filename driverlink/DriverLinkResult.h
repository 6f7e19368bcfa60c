#pragma once
// Result codes of the driver link's exchanges; 0 is success.

#include "platform/carbon/CarbonTypes.h"

enum DriverLinkResult : SInt32 {
    kLinkOK = 0,
    kLinkNoMasterPort = 1,
    kLinkNoMatchingDictionary = 2,
    kLinkLookupFailed = 3,
    kLinkNoService = 4,
    kLinkOpenFailed = 5,
    kLinkMethodOpenFailed = 6,
    kLinkSettingsFailed = 10,
    kLinkReadLinkInfoFailed = 11,
    kLinkReadDeviceInfoFailed = 12,
    kLinkReadVersionInfoFailed = 13,
    kLinkReadTrafficFailed = 14,
};
