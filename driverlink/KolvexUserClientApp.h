#pragma once
// The application's link to the modem's driver. Each operation is one complete exchange: find
// the driver's service, open a user-client connection, call its methods, close and release
// everything. The status fields keep the last records read; every field from the device-info
// and version-info records has one zero byte behind it, so each text is also a C string.

#include "driverlink/StatusRecords.h"
#include "platform/carbon/CarbonTypes.h"
#include "platform/iokit/IOKitTypes.h"

class KolvexUserClientApp {
public:
    KolvexUserClientApp();
    virtual ~KolvexUserClientApp();

    // One status read; sends the start-up settings first while AboutNoCardDisplay is 1.
    SInt32 GetStatus(int* outStatus);
    // Writes the five setting items over a connection of its own.
    SInt32 SetAllStatus(int* outStatus, int value);
    SInt32 MyUserClientOpenExample(unsigned int connect);
    SInt32 MyUserClientCloseExample(unsigned int connect);

    // LinkInfoRecord
    SInt32 signalStrength = 0;
    SInt32 linkSpeedUp = 0;
    SInt32 linkSpeedDown = 0;
    UInt32 linkInfoOther[5] = {};
    UInt32 frameOkCount = 0;
    UInt32 frameTotalCount = 0;
    // DeviceInfoRecord
    char driverVersion[13] = {};
    char deviceText1[13] = {};
    char deviceText2[13] = {};
    UInt8 macAddress[7] = {};
    char deviceLongText[81] = {};
    char deviceText3[13] = {};
    char deviceText4[13] = {};
    char deviceText5[13] = {};
    // VersionInfoRecord
    char versionText1[5] = {};
    char versionText2[7] = {};
    UInt8 modemDateVersion[9] = {};
    char driverDate[17] = {};
    // TrafficRecord
    UInt32 trafficOther[2] = {};
    UInt32 byteCountUp = 0;
    UInt32 byteCountDown = 0;
    SInt32 linkStatus = 0;

private:
    // The first steps of both operations: master port, lookups by class name, open.
    SInt32 FindAndOpenDriver(io_connect_t& connect);
    SInt32 CloseAfterFailedRead(io_connect_t connect, int* outStatus, int status, SInt32 result);

    void CopyLinkInfo(const LinkInfoRecord& record);
    void CopyDeviceInfo(const DeviceInfoRecord& record);
    void CopyVersionInfo(const VersionInfoRecord& record);
    void CopyTraffic(const TrafficRecord& record);
};
