// One GetStatus through the socket registry against the simulated driver, set against the
// floor: a minimal client of the same driver that makes the same exchange as plain round trips
// on a raw socket (connect to the driver's socket, its six requests made beforehand, close).
// Timed in this process; their system calls counted by strace in a process of their own that
// makes one exchange after another (each connects once).

#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverMethods.h"
#include "driverlink/KolvexUserClientApp.h"
#include "driverlink/StatusRecords.h"
#include "driverlink/testing/AlternatingRounds.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/testing/SyscallTrace.h"
#include "platform/iokit/IOMethodMessage.h"
#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketAddress.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

constexpr int kIterations = 300;
constexpr int kRounds = 31;
constexpr std::string_view kGetStatusLoop = "--get-status";
constexpr std::string_view kFloorLoop = "--floor";
constexpr std::chrono::seconds kTraced{2};

IOMethodRequest Request(DriverMethod inMethod, IOByteCount inStructureSize) {
    IOMethodRequest request;
    request.selector = inMethod;
    if (inStructureSize > 0) request.form = IOMethodForm::kScalarIStructureO;
    request.structureOutputSize = inStructureSize;
    return request;
}

// The minimal client: the frames of GetStatus's six calls, made once.
class FloorClient {
public:
    FloorClient() {
        const IOMethodRequest requests[] = {
            Request(MethodOpen, 0),
            Request(MethodReadLinkInfo, sizeof(LinkInfoRecord)),
            Request(MethodReadDeviceInfo, sizeof(DeviceInfoRecord)),
            Request(MethodReadVersionInfo, sizeof(VersionInfoRecord)),
            Request(MethodReadTraffic, sizeof(TrafficRecord)),
            Request(MethodClose, 0),
        };
        for (const IOMethodRequest& request : requests)
            EncodeMethodRequest(request, mFrames.emplace_back());
        mAddress =
            IOSocketAddress(IORegistryFolderPath() + "/" + kDriverClassNames[0] + "/modem.sock")
                .value_or(sockaddr_un{});
    }

    bool Exchange() {
        const FileDescriptor fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
        bool ok =
            connect(fd.Get(), reinterpret_cast<const sockaddr*>(&mAddress), sizeof mAddress) == 0;
        for (const std::vector<UInt8>& frame : mFrames)
            ok = ok && send(fd.Get(), frame.data(), frame.size(), MSG_NOSIGNAL) > 0 &&
                 recv(fd.Get(), mReply, sizeof mReply, 0) > 0;
        return ok;
    }

private:
    std::vector<std::vector<UInt8>> mFrames;
    sockaddr_un mAddress{};
    UInt8 mReply[512] = {};
};

bool GetStatusExchange(KolvexUserClientApp& app) {
    int outStatus = 0;
    return app.GetStatus(&outStatus) == 0 && outStatus == 0;
}

// One exchange after another until the process is ended.
[[noreturn]] void ExchangeForEver(std::string_view inKind) {
    KolvexUserClientApp app;
    AboutNoCardDisplay = 0;
    FloorClient floor;
    for (;;)
        inKind == kFloorLoop ? floor.Exchange() : GetStatusExchange(app);
}

// The system calls of one exchange, -1 when they were not counted.
double SyscallsOfOne(const char* inSelf, std::string_view inKind) {
    ChildProcess loop({inSelf, std::string(inKind)}, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SyscallTrace trace(loop.Pid());
    std::this_thread::sleep_for(kTraced);
    const std::optional<SyscallCounts> counts = trace.Finish();
    if (!counts || counts->Calls("connect") == 0) return -1;
    return double(counts->AllCalls()) / double(counts->Calls("connect"));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (argv[1] == kGetStatusLoop || argv[1] == kFloorLoop)) ExchangeForEver(argv[1]);
    IOTemporaryRegistry registry;
    ModemSimProcess driver;
    if (!driver.Start({})) {
        std::printf("GetStatus benchmark: the simulated driver did not start\n");
        return 0;
    }

    KolvexUserClientApp app;
    AboutNoCardDisplay = 0;
    FloorClient floor;
    const RoundTimes times =
        MedianAlternatingRounds([&app] { return GetStatusExchange(app); },
                                [&floor] { return floor.Exchange(); }, kIterations, kRounds);
    if (times.first < 0 || times.second < 0) {
        std::printf("GetStatus benchmark: an exchange failed\n");
        return 0;
    }
    std::printf("GetStatus over the socket registry:      %8.1f us\n", times.first);
    std::printf("minimal client of the same driver:       %8.1f us\n", times.second);
    std::printf("ratio: %.2f (median of the rounds; target: at most 1.2)\n", times.ratio);

    const double getStatusCalls = SyscallsOfOne(argv[0], kGetStatusLoop);
    const double floorCalls = SyscallsOfOne(argv[0], kFloorLoop);
    if (getStatusCalls < 0 || floorCalls < 0)
        std::printf("system calls: not counted (strace is missing or may not attach)\n");
    else
        std::printf("system calls: %.1f for GetStatus, %.1f for the minimal client (target: at "
                    "most 25 for GetStatus)\n",
                    getStatusCalls, floorCalls);
    return 0;
}
