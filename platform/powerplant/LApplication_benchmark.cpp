// CPU time of an idle application whose window polls once a second, against the same span
// asleep: once with a screen that only sleeps as long as the loop asks, once with the X11
// screen on an Xvfb of the benchmark's own. The run ends with Quit once the span is over. The
// clock is the real monotonic one.

#include "platform/powerplant/testing/TestApplication.h"

#include "platform/carbon/Ticks.h"
#include "platform/windowserver/X11Screen.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>

namespace {

using namespace pptest;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kSpan{10};

double CpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Passes the loop's waits on to the screen (nullptr: sleeps through them) until the end.
class SpanScreen : public Screen {
public:
    SpanScreen(Clock::time_point inEnd, Screen* inScreen) : mEnd(inEnd), mScreen(inScreen) {}

    void Present(const DisplayState& inState) override {
        ++presents;
        if (mScreen != nullptr) mScreen->Present(inState);
    }
    void PrintSnapshot(const DisplayState&, UInt32) override {}
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> inTimeoutTicks) override {
        const Clock::time_point now = Clock::now();
        if (++waits == 1) {
            idleStart = now;
            idleStartCpu = CpuSeconds();
        }
        if (now >= mEnd) {
            ScreenEvent quit;
            quit.kind = ScreenEvent::Kind::Quit;
            return quit;
        }
        Clock::time_point until = mEnd;
        if (inTimeoutTicks) {
            until = std::min(until, now + std::chrono::milliseconds(*inTimeoutTicks * 1000 / 60));
        }
        if (mScreen == nullptr) {
            std::this_thread::sleep_until(until);
            return std::nullopt;
        }
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        return mScreen->WaitEvent(UInt32((ms * 60 + 999) / 1000));
    }

    long presents = 0;
    long waits = 0;
    // Once the window is up: the loop's first wait.
    Clock::time_point idleStart;
    double idleStartCpu = 0;

private:
    Clock::time_point mEnd;
    Screen* mScreen;
};

// Runs the idle application for the span on the screen and prints what it used once its
// window was up; returns those CPU seconds.
double RunIdle(const char* inName, Screen* inScreen, bool inTileCountsPolls = false) {
    TestApplication app;
    app.mainWindow = dynamic_cast<StatusWindow*>(LWindow::CreateWindow(kStatusWindowID, &app));
    app.mainWindow->tileCountsPolls = inTileCountsPolls;
    const Clock::time_point start = Clock::now();
    auto screen = std::make_unique<SpanScreen>(start + kSpan, inScreen);
    SpanScreen& span = *screen;
    app.SetScreen(std::move(screen));

    app.Run();
    const double cpu = CpuSeconds() - span.idleStartCpu;
    const double wall = std::chrono::duration<double>(Clock::now() - span.idleStart).count();
    std::printf("idle event loop, %s: %.3f s CPU over %.2f s real (%zu polls, %ld waits, %ld "
                "presents); %.4f %% of one core (target under 0.2 %%)\n",
                inName, cpu, wall, app.mainWindow->pollTicks.size(), span.waits, span.presents,
                100.0 * cpu / wall);
    return cpu;
}

} // namespace

int main() {
    InstallTickClock(nullptr);
    RegisterTestClasses();
    ScopedTestResources resources;

    const double loopCpu = RunIdle("sleeping screen", nullptr);
    try {
        const XvfbServer server;
        X11Screen screen(server.Display().c_str());
        RunIdle("X11 screen on Xvfb", &screen);
        // The worst case: a new icon on every poll.
        RunIdle("X11 screen on Xvfb, the tile changed on every poll", &screen, true);
    } catch (const std::exception& error) {
        std::printf("idle event loop, X11 screen: not measured: %s\n", error.what());
    }

    const double sleepCpuBefore = CpuSeconds();
    const Clock::time_point sleepStart = Clock::now();
    std::this_thread::sleep_for(kSpan);
    const double sleepCpu = CpuSeconds() - sleepCpuBefore;
    const double sleepWall = std::chrono::duration<double>(Clock::now() - sleepStart).count();
    std::printf("asleep: %.3f s CPU over %.2f s real; the sleeping screen's loop uses %.1fx the "
                "CPU of sleeping\n",
                sleepCpu, sleepWall, sleepCpu > 0 ? loopCpu / sleepCpu : 0.0);
    return 0;
}
