// The memory of the running application over 100,000 polls: the application object with its
// window and resources, its event loop on the headless screen with the tick count moved on a
// poll at a time, and the simulated driver's user client answering in this process (its records
// move with the tick count, so every poll shows new values). The memory in use after the first
// 1,000 polls is set against that after all of them.

#include "app/testing/AppTestBed.h"
#include "platform/iokit/IORegistryBackend.h"
#include "tools/modemsim/ModemSimulator.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWarmUpPolls = 1000;
constexpr int kPolls = 100000;
constexpr int kPollTicks = 61;

// The simulated driver's user client, published under the first class name, without a process.
class SimulatedRegistry : public IORegistryBackend {
public:
    kern_return_t OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) override {
        registry.reset();
        return KERN_SUCCESS;
    }
    bool CanMatch(const std::string&) override { return true; }
    kern_return_t FindServices(const IORegistryFolder*, const std::string& className,
                               std::vector<IOServiceEntry>& services) override {
        services.clear();
        if (className == ModemSimOptions{}.className) services.push_back({"modem", nullptr});
        return KERN_SUCCESS;
    }
    kern_return_t OpenService(const std::string&, const IOServiceEntry&,
                              std::unique_ptr<IOUserClient>& client) override {
        client = std::make_unique<Client>();
        return KERN_SUCCESS;
    }

private:
    class Client : public IOUserClient {
    public:
        IOMethodReply CallMethod(const IOMethodRequest& request) override {
            return mSimulator.HandleMethod(request, TickCount() / 60.0);
        }

    private:
        ModemSimulator mSimulator{ModemSimOptions{}, [](const SettingRecord&) {}};
    };
};

struct Memory {
    double heapKilobytes;     // allocated and not freed
    double residentKilobytes; // the process's pages in memory
};

Memory MemoryNow() {
    const struct mallinfo2 heap = mallinfo2();
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return {double(heap.uordblks + heap.hblkhd) / 1024,
            double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024};
}

std::string Ticks(int inPolls) {
    return "ticks " + std::to_string(inPolls * kPollTicks) + "\n";
}

} // namespace

int main() {
    apptest::AppTestBed bed;
    bed.Launch();
    IOSetRegistry(std::make_shared<SimulatedRegistry>());
    const int readsBefore = bed.driver.StatusReads();

    bed.Run(Ticks(kWarmUpPolls));
    const Memory warm = MemoryNow();
    const auto start = std::chrono::steady_clock::now();
    bed.Run(Ticks(kPolls - kWarmUpPolls));
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const Memory end = MemoryNow();
    IOSetRegistry(nullptr);

    // The fake driver saw no poll: all went to the simulated one.
    if (bed.driver.StatusReads() != readsBefore) {
        std::printf("memory benchmark: the polls did not reach the simulated driver\n");
        return 0;
    }
    std::printf("memory over %d polls (%.1f us a poll):\n", kPolls,
                took.count() / (kPolls - kWarmUpPolls));
    std::printf("  heap in use: %10.1f KB after %d polls, %10.1f KB after %d (%+.1f KB)\n",
                warm.heapKilobytes, kWarmUpPolls, end.heapKilobytes, kPolls,
                end.heapKilobytes - warm.heapKilobytes);
    std::printf("  resident:    %10.1f KB after %d polls, %10.1f KB after %d (%+.1f KB)\n",
                warm.residentKilobytes, kWarmUpPolls, end.residentKilobytes, kPolls,
                end.residentKilobytes - warm.residentKilobytes);
    std::printf("  (target: flat, no growth with the number of polls)\n");
    return 0;
}
