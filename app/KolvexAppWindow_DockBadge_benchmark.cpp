// One Dock badge drawing (two pictures loaded and decoded, two worlds, the masked image, the
// tile set) set against one GetStatus over the socket registry to the simulated driver: the
// poll does both every second, and the badge should cost at most half of the exchange.

#include "app/testing/AppTestBed.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/KolvexUserClientApp.h"
#include "driverlink/testing/AlternatingRounds.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/iokit/IORegistryBackend.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <cstdio>

namespace {

constexpr int kIterations = 200;
constexpr int kRounds = 31;

} // namespace

int main() {
    IOTemporaryRegistry registry;
    ModemSimProcess driver;
    if (!driver.Start({})) {
        std::printf("Dock badge benchmark: the simulated driver did not start\n");
        return 0;
    }
    apptest::AppTestBed bed;
    KolvexAppWindow& window = bed.BuildWindow();
    IOSetRegistry(nullptr); // GetStatus below goes over the sockets to the simulated driver

    KolvexUserClientApp app;
    AboutNoCardDisplay = 0;
    const auto getStatus = [&app] {
        int outStatus = 0;
        return app.GetStatus(&outStatus) == 0 && outStatus == 0;
    };
    const auto drawBadge = [&window] {
        window.drawTileBadge_KOLVEX(137, 138);
        return !apptest::AppTestBed::DockTile().IsEmpty();
    };
    const RoundTimes times = MedianAlternatingRounds(drawBadge, getStatus, kIterations, kRounds);
    const double badge = times.first;
    const double status = times.second;
    if (badge < 0 || status < 0) {
        std::printf("Dock badge benchmark: a call failed\n");
        return 0;
    }
    std::printf("drawTileBadge_KOLVEX (137, 138):         %8.1f us\n", badge);
    std::printf("GetStatus over the socket registry:      %8.1f us\n", status);
    std::printf("ratio: %.2f (median of the rounds; target: at most 0.5)\n", times.ratio);
    return 0;
}
