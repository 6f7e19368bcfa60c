// One GetStatus through the socket registry against the simulated driver, set against the
// floor of this machine: the same exchange as plain round trips on a raw socket (connect, six
// request and reply frames of the same sizes, close) to a server that does nothing else.

#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/KolvexUserClientApp.h"
#include "driverlink/testing/AlternatingRounds.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRequestSize = 28;
// Reply frames of open, the four reads and close.
constexpr int kReplySizes[6] = {16, 16 + 40, 16 + 158, 16 + 34, 16 + 20, 16};
constexpr int kIterations = 300;
constexpr int kRounds = 30;

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

[[noreturn]] void ServeFloor(int listener) {
    char buffer[512] = {};
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        for (int call = 0; recv(client, buffer, sizeof buffer, 0) > 0; ++call)
            send(client, buffer, std::size_t(kReplySizes[call % 6]), MSG_NOSIGNAL);
        close(client);
    }
}

pid_t StartFloorServer(const std::string& path) {
    const int listener = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    const sockaddr_un address = AddressOf(path);
    if (listener < 0 ||
        bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) ServeFloor(listener);
    close(listener);
    return pid;
}

bool FloorExchange(const sockaddr_un& address) {
    char buffer[512] = {};
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (int call = 0; ok && call < 6; ++call)
        ok = send(fd, buffer, kRequestSize, MSG_NOSIGNAL) == kRequestSize &&
             recv(fd, buffer, sizeof buffer, 0) == kReplySizes[call];
    close(fd);
    return ok;
}

} // namespace

int main() {
    IOTemporaryRegistry registry;
    ModemSimProcess driver;
    if (!driver.Start({})) {
        std::printf("GetStatus benchmark: the simulated driver did not start\n");
        return 0;
    }
    const std::string floorPath = registry.Path() + "/floor.sock";
    const pid_t floorServer = StartFloorServer(floorPath);
    if (floorServer < 0) {
        std::printf("GetStatus benchmark: the floor server did not start\n");
        return 0;
    }

    KolvexUserClientApp app;
    AboutNoCardDisplay = 0;
    const sockaddr_un floorAddress = AddressOf(floorPath);
    const auto getStatusExchange = [&app] {
        int outStatus = 0;
        return app.GetStatus(&outStatus) == 0 && outStatus == 0;
    };
    const auto floorExchange = [&floorAddress] { return FloorExchange(floorAddress); };
    const RoundTimes times =
        BestAlternatingRounds(getStatusExchange, floorExchange, kIterations, kRounds);
    const double getStatus = times.first;
    const double floor = times.second;

    kill(floorServer, SIGKILL);
    waitpid(floorServer, nullptr, 0);
    if (getStatus < 0 || floor < 0) {
        std::printf("GetStatus benchmark: an exchange failed\n");
        return 0;
    }
    std::printf("GetStatus over the socket registry:      %8.1f us\n", getStatus);
    std::printf("floor (connect, 6 round trips, close):   %8.1f us\n", floor);
    std::printf("ratio: %.2f (target: at most 1.5)\n", getStatus / floor);
    return 0;
}
