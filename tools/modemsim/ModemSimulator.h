#pragma once
// The simulated modem driver's user client: answers the methods 0, 1, 2, 4, 5, 6 and 8 with the
// driver's records in host byte order and refuses every other number. By default the link is
// live: the signal sweeps through every level, the counters grow with time.

#include "driverlink/StatusRecords.h"
#include "platform/iokit/IOMethodMessage.h"
#include "tools/modemsim/ModemSimOptions.h"

#include <functional>

class ModemSimulator {
public:
    using SettingWritten = std::function<void(const SettingRecord&)>;

    ModemSimulator(ModemSimOptions options, SettingWritten settingWritten);

    // seconds: time since the driver started, which drives the simulated link.
    IOMethodReply HandleMethod(const IOMethodRequest& request, double seconds);

    LinkInfoRecord LinkInfoAt(double seconds) const;
    DeviceInfoRecord DeviceInfo() const;
    VersionInfoRecord VersionInfo() const;
    TrafficRecord TrafficAt(double seconds) const;

private:
    kern_return_t WriteSetting(const IOMethodRequest& request);
    SInt32 SignalStrengthAt(double seconds) const;

    ModemSimOptions mOptions;
    SettingWritten mSettingWritten;
};
