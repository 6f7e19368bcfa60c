#pragma once
// The records the modem's driver exchanges through its user client, byte for byte. Integers are
// in host byte order; character fields have a fixed width and need not end in a zero byte.

#include "platform/carbon/CarbonTypes.h"

#include <cstddef>

struct LinkInfoRecord {
    SInt32 signalStrength; // percent
    SInt32 linkSpeedUp;
    SInt32 linkSpeedDown;
    UInt32 linkInfoOther[5];
    UInt32 frameOkCount;
    UInt32 frameTotalCount;
};

struct DeviceInfoRecord {
    char driverVersion[12];
    char deviceText1[12];
    char deviceText2[12];
    UInt8 macAddress[6];
    char deviceLongText[80];
    char deviceText3[12];
    char deviceText4[12];
    char deviceText5[12];
};

struct VersionInfoRecord {
    char versionText1[4];
    char versionText2[6];
    UInt8 modemDateVersion[8]; // YYMMDD, then the modem version's major and minor number
    char driverDate[16];       // YYYYMMDD, then unused
};

struct TrafficRecord {
    UInt32 trafficOther[2];
    UInt32 byteCountUp;
    UInt32 byteCountDown;
    SInt32 linkStatus; // 0 connected, 1 not connected
};

struct SettingRecord {
    SInt32 item; // 1 to 5
    SInt32 value;
};

static_assert(sizeof(LinkInfoRecord) == 40);
static_assert(offsetof(LinkInfoRecord, linkSpeedUp) == 4);
static_assert(offsetof(LinkInfoRecord, linkSpeedDown) == 8);
static_assert(offsetof(LinkInfoRecord, linkInfoOther) == 12);
static_assert(offsetof(LinkInfoRecord, frameOkCount) == 32);
static_assert(offsetof(LinkInfoRecord, frameTotalCount) == 36);

static_assert(sizeof(DeviceInfoRecord) == 158);
static_assert(offsetof(DeviceInfoRecord, deviceText1) == 12);
static_assert(offsetof(DeviceInfoRecord, deviceText2) == 24);
static_assert(offsetof(DeviceInfoRecord, macAddress) == 36);
static_assert(offsetof(DeviceInfoRecord, deviceLongText) == 42);
static_assert(offsetof(DeviceInfoRecord, deviceText3) == 122);
static_assert(offsetof(DeviceInfoRecord, deviceText4) == 134);
static_assert(offsetof(DeviceInfoRecord, deviceText5) == 146);

static_assert(sizeof(VersionInfoRecord) == 34);
static_assert(offsetof(VersionInfoRecord, versionText2) == 4);
static_assert(offsetof(VersionInfoRecord, modemDateVersion) == 10);
static_assert(offsetof(VersionInfoRecord, driverDate) == 18);

static_assert(sizeof(TrafficRecord) == 20);
static_assert(offsetof(TrafficRecord, byteCountUp) == 8);
static_assert(offsetof(TrafficRecord, byteCountDown) == 12);
static_assert(offsetof(TrafficRecord, linkStatus) == 16);

static_assert(sizeof(SettingRecord) == 8);
static_assert(offsetof(SettingRecord, value) == 4);
