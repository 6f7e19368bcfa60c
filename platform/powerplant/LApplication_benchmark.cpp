// CPU time of an idle application whose window polls once a second, against the same span
// asleep. The screen never reports an event; it sleeps as long as the loop asks and ends the
// run with Quit once the span is over. The clock is the real monotonic one.

#include "powerplant/AppTestSupport.h"

#include "carbon/Ticks.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

using namespace apptest;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kSpan{10};

class SilentScreen : public Screen {
public:
    explicit SilentScreen(Clock::time_point inEnd) : mEnd(inEnd) {}

    void Present(const DisplayState&) override { ++presents; }
    void PrintSnapshot(const DisplayState&, UInt32) override {}
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> inTimeoutTicks) override {
        ++waits;
        const Clock::time_point now = Clock::now();
        if (now >= mEnd) {
            ScreenEvent quit;
            quit.kind = ScreenEvent::Kind::Quit;
            return quit;
        }
        Clock::time_point until = mEnd;
        if (inTimeoutTicks) {
            until = std::min(until, now + std::chrono::milliseconds(*inTimeoutTicks * 1000 / 60));
        }
        std::this_thread::sleep_until(until);
        return std::nullopt;
    }

    long presents = 0;
    long waits = 0;

private:
    Clock::time_point mEnd;
};

double CpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace

int main() {
    InstallTickClock(nullptr);
    RegisterTestClasses();
    ScopedTestResources resources;

    TestApplication app;
    app.mainWindow = dynamic_cast<StatusWindow*>(LWindow::CreateWindow(kStatusWindowID, &app));
    const Clock::time_point start = Clock::now();
    auto screen = std::make_unique<SilentScreen>(start + kSpan);
    SilentScreen& silent = *screen;
    app.SetScreen(std::move(screen));

    const double cpuBefore = CpuSeconds();
    app.Run();
    const double loopCpu = CpuSeconds() - cpuBefore;
    const double loopWall = std::chrono::duration<double>(Clock::now() - start).count();

    const double sleepCpuBefore = CpuSeconds();
    const Clock::time_point sleepStart = Clock::now();
    std::this_thread::sleep_for(kSpan);
    const double sleepCpu = CpuSeconds() - sleepCpuBefore;
    const double sleepWall = std::chrono::duration<double>(Clock::now() - sleepStart).count();

    const double percent = 100.0 * loopCpu / loopWall;
    std::printf(
        "idle event loop: %.3f s CPU over %.2f s real (%zu polls, %ld waits, %ld presents)\n",
        loopCpu, loopWall, app.mainWindow->pollTicks.size(), silent.waits, silent.presents);
    std::printf("asleep:          %.3f s CPU over %.2f s real\n", sleepCpu, sleepWall);
    std::printf("idle loop uses %.4f %% of one core (target under 0.2 %%); %.1fx the CPU of "
                "sleeping\n",
                percent, sleepCpu > 0 ? loopCpu / sleepCpu : 0.0);
    return 0;
}
