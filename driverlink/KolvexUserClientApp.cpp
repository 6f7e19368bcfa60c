/*
 * Runs the driver exchanges through the IOKit calls. FindAndOpenDriver gets a master port and
 * opens the first service found under either class name. GetStatus then opens the user client and
 * reads four records in order: link info, device info, version info and traffic. Each record is
 * copied into the status fields as soon as it arrives. If a read fails, the connection is closed
 * and the exchange stops there, so earlier records stay updated and later fields keep their old
 * values. SetAllStatus opens a connection of its own; GetStatus calls it while its own connection
 * is already open.
 */
#include "driverlink/KolvexUserClientApp.h"

#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverLinkResult.h"
#include "driverlink/DriverMethods.h"
#include "platform/iokit/IOKitLib.h"

#include <cstring>

namespace {

// The value SetAllStatus writes to items 1, 3 and 5 when the start-up settings are sent.
constexpr int kStartUpSettingValue = 1000;

// The status field holds the record field and one zero byte behind it, which is never written.
template <typename T, std::size_t N, std::size_t M>
void CopyWithZeroBehind(T (&field)[M], const T (&source)[N]) {
    // Compiles only when the field is exactly one element longer than the record field. The last
    // element keeps the zero it was initialized with.
    static_assert(M == N + 1);
    std::memcpy(field, source, N);
}

template <typename T, std::size_t N> void CopyWords(T (&field)[N], const T (&source)[N]) {
    // The shared N makes both arrays the same length, so sizeof field covers exactly the source.
    std::memcpy(field, source, sizeof field);
}

// A driver that answers with fewer bytes leaves the rest of the record zero.
template <typename Record>
bool ReadRecord(io_connect_t connect, DriverMethod method, Record& record) {
    IOByteCount size = sizeof(Record);
    // Only the return code is checked; the byte count that comes back is not used.
    return IOConnectMethodScalarIStructureO(connect, method, 0, &size, nullptr, &record) ==
           KERN_SUCCESS;
}

// Steps after the master port: a dictionary per class name, both lookups, the first service.
SInt32 OpenFirstService(mach_port_t masterPort, io_connect_t& connect) {
    CFMutableDictionaryRef matching[2];
    for (int i = 0; i < 2; ++i)
        matching[i] = IOServiceMatching(kDriverClassNames[i]);
    // Returns this code only when both dictionaries are missing; if just one is missing, the loop
    // below ends in kLinkLookupFailed.
    if (!matching[0] && !matching[1]) return kLinkNoMatchingDictionary;

    // Each lookup takes over its dictionary, so both are always made.
    io_iterator_t iterators[2] = {0, 0};
    // Set to false when either dictionary is missing or either lookup fails; then the whole open
    // fails, even if the other class name would have found the service.
    bool lookedUp = true;
    for (int i = 0; i < 2; ++i)
        if (!matching[i] ||
            IOServiceGetMatchingServices(masterPort, matching[i], &iterators[i]) != KERN_SUCCESS)
            lookedUp = false;

    io_service_t service = 0;
    if (lookedUp) {
        service = IOIteratorNext(iterators[0]);
        // The second iterator is tried only when the first yields no service, so with both drivers
        // running, the service under the first class name is opened.
        if (!service) service = IOIteratorNext(iterators[1]);
    }
    // The iterators are released on every path, including failed lookups, before any return.
    for (io_iterator_t iterator : iterators)
        if (iterator) IOObjectRelease(iterator);
    if (!lookedUp) return kLinkLookupFailed;
    if (!service) return kLinkNoService;

    const kern_return_t opened = IOServiceOpen(service, mach_task_self(), 0, &connect);
    // The service object is released whether or not the open worked.
    IOObjectRelease(service);
    return opened == KERN_SUCCESS ? kLinkOK : kLinkOpenFailed;
}

} // namespace

KolvexUserClientApp::KolvexUserClientApp() = default;

KolvexUserClientApp::~KolvexUserClientApp() = default;

SInt32 KolvexUserClientApp::GetStatus(int* outStatus) {
    *outStatus = 0;
    io_connect_t connect = 0;
    // After a successful open, every return below goes through IOServiceClose, so no connection
    // outlives the call.
    if (const SInt32 result = FindAndOpenDriver(connect); result != kLinkOK) return result;

    if (AboutNoCardDisplay == 1) {
        // Cleared before sending, so a failed settings write is not retried on the next poll
        // unless the caller sets the flag to 1 again.
        AboutNoCardDisplay = 0;
        int settingsStatus = 0;
        // Both the return code and the status from SetAllStatus must be zero, or the exchange ends
        // with kLinkSettingsFailed.
        if (SetAllStatus(&settingsStatus, kStartUpSettingValue) != kLinkOK || settingsStatus != 0) {
            IOServiceClose(connect);
            return kLinkSettingsFailed;
        }
    }
    // Opens the user-client session. A failure here comes before any record is read, so outStatus
    // stays 0.
    if (MyUserClientOpenExample(connect) != KERN_SUCCESS) {
        IOServiceClose(connect);
        return kLinkMethodOpenFailed;
    }

    LinkInfoRecord linkInfo{};
    if (!ReadRecord(connect, MethodReadLinkInfo, linkInfo))
        return CloseAfterFailedRead(connect, outStatus, 1, kLinkReadLinkInfoFailed);
    // Copied at once, so if a later read fails, this record's fields are still updated.
    CopyLinkInfo(linkInfo);

    DeviceInfoRecord deviceInfo{};
    if (!ReadRecord(connect, MethodReadDeviceInfo, deviceInfo))
        return CloseAfterFailedRead(connect, outStatus, 3, kLinkReadDeviceInfoFailed);
    CopyDeviceInfo(deviceInfo);

    VersionInfoRecord versionInfo{};
    if (!ReadRecord(connect, MethodReadVersionInfo, versionInfo))
        return CloseAfterFailedRead(connect, outStatus, 4, kLinkReadVersionInfoFailed);
    CopyVersionInfo(versionInfo);

    TrafficRecord traffic{};
    if (!ReadRecord(connect, MethodReadTraffic, traffic))
        return CloseAfterFailedRead(connect, outStatus, 4, kLinkReadTrafficFailed);
    CopyTraffic(traffic);

    // The result of the close method is ignored; the connection is closed in every case.
    MyUserClientCloseExample(connect);
    IOServiceClose(connect);
    return kLinkOK;
}

SInt32 KolvexUserClientApp::SetAllStatus(int* outStatus, int value) {
    *outStatus = 0;
    io_connect_t connect = 0;
    if (const SInt32 result = FindAndOpenDriver(connect); result != kLinkOK) return result;
    if (MyUserClientOpenExample(connect) != KERN_SUCCESS) {
        IOServiceClose(connect);
        return kLinkMethodOpenFailed;
    }
    // Items 1, 3 and 5 take the value, 2 and 4 take 0; the first failed write ends them.
    for (SInt32 item = 1; item <= 5; ++item) {
        // For value 1000, items 1 to 5 get 1000, 0, 1000, 0 and 1000.
        const SettingRecord setting{item, item % 2 == 1 ? value : 0};
        if (IOConnectMethodScalarIStructureI(connect, MethodWriteSetting, 1, sizeof setting,
                                             &kWriteSettingScalar, &setting) != KERN_SUCCESS) {
            *outStatus = 1;
            break;
        }
    }
    MyUserClientCloseExample(connect);
    IOServiceClose(connect);
    return kLinkOK;
}

SInt32 KolvexUserClientApp::MyUserClientOpenExample(unsigned int connect) {
    return IOConnectMethodScalarIScalarO(connect, MethodOpen, 0, 0);
}

SInt32 KolvexUserClientApp::MyUserClientCloseExample(unsigned int connect) {
    return IOConnectMethodScalarIScalarO(connect, MethodClose, 0, 0);
}

SInt32 KolvexUserClientApp::FindAndOpenDriver(io_connect_t& connect) {
    mach_port_t masterPort = MACH_PORT_NULL;
    if (IOMasterPort(MACH_PORT_NULL, &masterPort) != KERN_SUCCESS) return kLinkNoMasterPort;
    const SInt32 result = OpenFirstService(masterPort, connect);
    // The master port is deallocated after the lookup, whatever its result.
    mach_port_deallocate(mach_task_self(), masterPort);
    return result;
}

SInt32 KolvexUserClientApp::CloseAfterFailedRead(io_connect_t connect, int* outStatus, int status,
                                                 SInt32 result) {
    *outStatus = status;
    MyUserClientCloseExample(connect);
    IOServiceClose(connect);
    return result;
}

void KolvexUserClientApp::CopyLinkInfo(const LinkInfoRecord& record) {
    signalStrength = record.signalStrength;
    linkSpeedUp = record.linkSpeedUp;
    linkSpeedDown = record.linkSpeedDown;
    CopyWords(linkInfoOther, record.linkInfoOther);
    frameOkCount = record.frameOkCount;
    frameTotalCount = record.frameTotalCount;
}

void KolvexUserClientApp::CopyDeviceInfo(const DeviceInfoRecord& record) {
    // Each text keeps its trailing zero byte, so it reads as a C string even when the driver fills
    // the whole record field.
    CopyWithZeroBehind(driverVersion, record.driverVersion);
    CopyWithZeroBehind(deviceText1, record.deviceText1);
    CopyWithZeroBehind(deviceText2, record.deviceText2);
    CopyWithZeroBehind(macAddress, record.macAddress);
    CopyWithZeroBehind(deviceLongText, record.deviceLongText);
    CopyWithZeroBehind(deviceText3, record.deviceText3);
    CopyWithZeroBehind(deviceText4, record.deviceText4);
    CopyWithZeroBehind(deviceText5, record.deviceText5);
}

void KolvexUserClientApp::CopyVersionInfo(const VersionInfoRecord& record) {
    CopyWithZeroBehind(versionText1, record.versionText1);
    CopyWithZeroBehind(versionText2, record.versionText2);
    CopyWithZeroBehind(modemDateVersion, record.modemDateVersion);
    CopyWithZeroBehind(driverDate, record.driverDate);
}

void KolvexUserClientApp::CopyTraffic(const TrafficRecord& record) {
    CopyWords(trafficOther, record.trafficOther);
    byteCountUp = record.byteCountUp;
    byteCountDown = record.byteCountDown;
    linkStatus = record.linkStatus;
}
