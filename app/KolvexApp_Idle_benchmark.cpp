// What the running application costs while nobody uses it: the program itself, with its window
// and resources, polling the simulated driver on each screen, all at once, beside
// `xclock -update 1` on the same X server and a process that only sleeps. First a span
// unobserved, for the processor time and the sleeps that the kernel counts; then a span under
// strace, for the waits that wake each process and its system calls. The application
// connects to the driver once a poll, which counts its polls; the others' figures are per
// second (xclock draws once a second).

#include "app/KolvexApp.h"
#include "app/testing/ProgramOnPty.h"
#include "app/testing/SleepingScreen.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/KolvexUserClientApp.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/carbon/MacMemory.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"
#include "platform/fileio/testing/ProcessUsage.h"
#include "platform/fileio/testing/SyscallTrace.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"
#include "platform/powerplant/LGrowZone.h"
#include "platform/powerplant/UQDGlobals.h"
#include "platform/windowserver/testing/X11TestClient.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <sys/resource.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// When this is the only argument, main runs the application itself on a SleepingScreen instead of
// the bench.
constexpr std::string_view kSleepingOption = "--sleeping-screen";
constexpr auto kSettle = 3s; // start-up, first polls, the hidden windows hidden
constexpr auto kUnobserved = 10s;
constexpr auto kTraced = 10s;
// This is the number of status reads averaged in SleepsOfOneExchange.
constexpr int kExchanges = 300;
// The path of the application binary, as given by the build; StartAll appends .rsrc to it to name
// its resource file.
const std::string kApplication = KOLVEX_APP_PATH;

// The application as its main runs it, on the screen that only sleeps.
int RunOnSleepingScreen() {
    // The heap, the toolbox and the grow zone are set up before the application object exists. The
    // screen is replaced before Run, so every drawing goes to the sleeping screen.
    InitializeHeap(3);
    UQDGlobals::InitializeToolbox();
    new LGrowZone(20000);
    KolvexApp app;
    app.SetScreen(std::make_unique<SleepingScreen>());
    app.Run();
    return 0;
}

// The sleeps of one status read on their own: this process's, over a number of them.
double SleepsOfOneExchange() {
    // The count is of this thread's voluntary context switches over kExchanges status reads. For
    // example, 600 switches over 300 reads gives 2.0. The result is -1 when a read fails or
    // reports a nonzero status. AboutNoCardDisplay is set to 0 before the first read.
    KolvexUserClientApp link;
    AboutNoCardDisplay = 0;
    int status = 0;
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    for (int i = 0; i < kExchanges; ++i)
        if (link.GetStatus(&status) != 0 || status != 0) return -1;
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    return double(after.ru_nvcsw - before.ru_nvcsw) / kExchanges;
}

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// The condition is checked every 20 ms. The result is false once the limit has passed and the
// condition still does not hold.
template <typename Condition> bool WaitFor(Condition condition, Clock::duration limit = 10s) {
    const Clock::time_point end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A subject with a non-empty problem is printed as not measured. For the application, per-poll
// figures divide by its driver connects; for the others they divide by seconds.
struct Subject {
    std::string name;
    pid_t pid = -1;
    bool application = false; // counted per poll, else per second
    ProcessUsage unobserved;
    std::optional<SyscallCounts> calls; // none without strace
    std::string problem;                // why it has no figures
};

// Every process measured, and what keeps them running.
class Bench {
public:
    // If Xvfb or its client cannot start, the reason is kept, and every X11 subject is later
    // listed as not measured with that reason.
    Bench() {
        try {
            mServer.emplace();
            mDesktop.emplace(mServer->Display());
        } catch (const std::exception& error) {
            mNoDesktop = error.what();
        }
    }

    // Subjects are added in this order, and Print lists them in the same order. The sleeping
    // screen case runs this same binary with kSleepingOption and points it at the application's
    // resource file.
    void StartAll(const char* inSelf) {
        Start("sleeping screen", true, {inSelf, std::string(kSleepingOption)},
              {"KOLVEX_APPLICATION_RESOURCES=" + kApplication + ".rsrc"});
        StartOnTerminal("terminal on a pty", false);
        StartOnTerminal("terminal, window hidden", true);
        StartOnDesktop("X11 on Xvfb", false);
        StartOnDesktop("X11, window hidden", true);
        if (mServer)
            Start("xclock -update 1 (a second)", false, {"xclock", "-update", "1"},
                  {"DISPLAY=" + mServer->Display()});
        else
            Missing("xclock -update 1", mNoDesktop);
        Start("idle process (a second)", false, {"sleep", "600"}, {});
    }

    // The usage is sampled after kSettle and again after kUnobserved, and the difference is kept.
    // A subject without both samples is marked as ended early unless it already has a problem.
    // strace is then attached to all subjects at once for kTraced.
    void Measure() {
        std::this_thread::sleep_for(kSettle);
        std::vector<std::optional<ProcessUsage>> before;
        for (const Subject& subject : mSubjects)
            before.push_back(ProcessUsage::Of(subject.pid));
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(kUnobserved);
        // The measured span is used instead of the nominal ten seconds, so the per-second figures
        // follow the time that actually passed.
        mUnobservedSeconds = Seconds(Clock::now() - start);
        for (std::size_t i = 0; i < mSubjects.size(); ++i) {
            const std::optional<ProcessUsage> after = ProcessUsage::Of(mSubjects[i].pid);
            if (before[i] && after)
                mSubjects[i].unobserved = *after - *before[i];
            else if (mSubjects[i].problem.empty())
                mSubjects[i].problem = "ended early";
        }

        std::vector<std::unique_ptr<SyscallTrace>> traces;
        const Clock::time_point traceStart = Clock::now();
        for (const Subject& subject : mSubjects)
            traces.push_back(std::make_unique<SyscallTrace>(subject.pid));
        std::this_thread::sleep_for(kTraced);
        for (std::size_t i = 0; i < mSubjects.size(); ++i)
            mSubjects[i].calls = traces[i]->Finish();
        mTracedSeconds = Seconds(Clock::now() - traceStart);
    }

    void Print() const {
        std::printf("idle cost over %.1f s unobserved and %.1f s under strace, each process "
                    "beside the others; the application against the simulated driver\n",
                    mUnobservedSeconds, mTracedSeconds);
        std::printf("  %-30s %9s %9s %9s %9s %9s %7s\n", "", "% of one", "x xclock", "wake-ups",
                    "sleeps", "syscalls", "polls");
        std::printf("  %-30s %9s %9s %9s %9s %9s %7s\n", "", "core", "", "a poll", "a poll",
                    "a poll", "a s");
        // xclock's share of a core is the reference for the ratio column. It is 0 when xclock has
        // no figures, and each row then shows "-".
        const double clockCore = CoreShare(Find("xclock"));
        for (const Subject& subject : mSubjects)
            PrintRow(subject, clockCore);
        std::printf("  targets: under 0.1 %% of one core and at most 2x xclock; at most 2 "
                    "wake-ups and 40 syscalls a poll\n");
        std::printf("  (wake-ups: waits in poll, select and sleep calls with a timeout; sleeps: "
                    "all voluntary context switches, the driver's round trips among them: one "
                    "status read alone sleeps %.1f times)\n",
                    SleepsOfOneExchange());
    }

private:
    // A program that cannot be spawned still gets a row, with the exception text as its problem.
    void Start(const std::string& inName, bool inApplication, std::vector<std::string> inArguments,
               std::vector<std::string> inEnvironment) {
        try {
            mProcesses.push_back(std::make_unique<ChildProcess>(
                std::move(inArguments), ChildProcess::Options{std::move(inEnvironment)}));
            Add(inName, mProcesses.back()->Pid(), inApplication);
        } catch (const std::exception& error) {
            Missing(inName, error.what());
        }
    }

    // The application runs on a 40 by 120 pty. For the hidden case, Ctrl+W is typed after "Link
    // Info" appears, or after the wait for it times out. The subject gets a problem unless "No
    // window open" follows.
    void StartOnTerminal(const std::string& inName, bool inHidden) {
        try {
            mTerminals.push_back(std::make_unique<ProgramOnPty>(
                std::vector<std::string>{kApplication},
                std::vector<std::string>{"KOLVEX_SCREEN=terminal", "TERM=xterm-256color",
                                         "LC_ALL=C.UTF-8"},
                40, 120));
        } catch (const std::exception& error) {
            Missing(inName, error.what());
            return;
        }
        ProgramOnPty& terminal = *mTerminals.back();
        Add(inName, terminal.Process().Pid(), true);
        if (!inHidden) return;
        // Ctrl+W is the close box.
        const bool drawn = WaitFor([&] { return terminal.Wrote("Link Info"); });
        terminal.Type("\x17");
        if (!drawn || !WaitFor([&] { return terminal.Wrote("No window open"); }))
            mSubjects.back().problem = "the window did not close";
    }

    void StartOnDesktop(const std::string& inName, bool inHidden) {
        if (!mServer) {
            Missing(inName, mNoDesktop);
            return;
        }
        // Each new top-level window is recorded in mKnownWindows, so a later desktop start cannot
        // pick up an earlier instance's window.
        Start(inName, true, {kApplication}, {"KOLVEX_SCREEN=x11", "DISPLAY=" + mServer->Display()});
        xcb_window_t window = 0;
        if (!WaitFor([&] { return (window = NewWindow()) != 0; })) {
            mSubjects.back().problem = "no window came up";
            return;
        }
        mKnownWindows.insert(window);
        if (!inHidden) return;
        mDesktop->SendDelete(window);
        if (!WaitFor([&] { return !mDesktop->IsViewable(window); }))
            mSubjects.back().problem = "the window did not close";
    }

    // A window of the application shown since the last call; 0 when there is none.
    xcb_window_t NewWindow() {
        // This asks the server for the root window's children. It returns the first child that is
        // not yet known, whose WM_CLASS starts with "kolvex" and that is viewable, or 0 when the
        // query fails or nothing matches.
        xcb_connection_t* c = mDesktop->X().Get();
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, mDesktop->Root()), nullptr), &std::free);
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t window = children[i];
            if (!mKnownWindows.contains(window) &&
                mDesktop->StringProperty(window, "WM_CLASS").starts_with("kolvex") &&
                mDesktop->IsViewable(window))
                return window;
        }
        return 0;
    }

    void Add(const std::string& inName, pid_t inPid, bool inApplication) {
        Subject subject;
        subject.name = inName;
        subject.pid = inPid;
        subject.application = inApplication;
        mSubjects.push_back(std::move(subject));
    }

    void Missing(const std::string& inName, const std::string& inWhy) {
        Subject subject;
        subject.name = inName;
        subject.problem = inWhy;
        mSubjects.push_back(std::move(subject));
    }

    // This returns the first subject with figures whose name starts with the prefix, or null.
    const Subject* Find(std::string_view inPrefix) const {
        for (const Subject& subject : mSubjects)
            if (subject.name.starts_with(inPrefix) && subject.problem.empty()) return &subject;
        return nullptr;
    }

    // This gives the percentage of one core over the unobserved span. For example, 0.02 processor
    // seconds over 10 s gives 0.2.
    double CoreShare(const Subject* inSubject) const {
        return inSubject ? 100.0 * inSubject->unobserved.cpuSeconds / mUnobservedSeconds : 0;
    }

    // Polls in the traced span: the application connects to the driver once a poll; the
    // others count seconds.
    double PollsTraced(const Subject& inSubject) const {
        // It is called only for subjects that have traced calls. For the others the span's seconds
        // stand in for polls, so their per-poll columns read as per second.
        return inSubject.application ? double(inSubject.calls->Calls("connect")) : mTracedSeconds;
    }

    // Sleeps per poll divide the unobserved sleeps by the number of polls that span would hold at
    // the traced rate. For example, 20 connects in 10 s gives 2 polls a second, and 45 sleeps over
    // 10 s unobserved give 45 / (2 × 10) = 2.25.
    void PrintRow(const Subject& inSubject, double inClockCore) const {
        if (!inSubject.problem.empty()) {
            std::printf("  %-30s not measured: %s\n", inSubject.name.c_str(),
                        inSubject.problem.c_str());
            return;
        }
        const double core = CoreShare(&inSubject);
        char clockRatio[16] = "-";
        if (inClockCore > 0)
            std::snprintf(clockRatio, sizeof clockRatio, "%.2f", core / inClockCore);
        if (!inSubject.calls) {
            std::printf(
                "  %-30s %9.4f %9s %9s %9.1f  (sleeps a second; system calls not counted: strace "
                "is missing or may not attach)\n",
                inSubject.name.c_str(), core, clockRatio, "-",
                double(inSubject.unobserved.sleeps) / mUnobservedSeconds);
            return;
        }
        const SyscallCounts& calls = *inSubject.calls;
        const double polls = PollsTraced(inSubject);
        // A subject that made no connects would divide by zero, so it is reported as not measured.
        if (polls <= 0) {
            std::printf("  %-30s not measured: it did not poll\n", inSubject.name.c_str());
            return;
        }
        const double pollsPerSecond = polls / mTracedSeconds;
        std::printf("  %-30s %9.4f %9s %9.2f %9.1f %9.1f %7.2f\n", inSubject.name.c_str(), core,
                    clockRatio, double(calls.waits) / polls,
                    double(inSubject.unobserved.sleeps) / (pollsPerSecond * mUnobservedSeconds),
                    double(calls.AllCalls()) / polls, pollsPerSecond);
    }

    std::optional<XvfbServer> mServer;
    std::optional<X11TestClient> mDesktop;
    std::string mNoDesktop;
    std::set<xcb_window_t> mKnownWindows;
    std::vector<std::unique_ptr<ProgramOnPty>> mTerminals;
    std::vector<std::unique_ptr<ChildProcess>> mProcesses;
    std::vector<Subject> mSubjects;
    double mUnobservedSeconds = 0;
    double mTracedSeconds = 0;
};

} // namespace

// The child mode is checked first, so a process started with the option never builds its own
// bench. The registry, preferences root and simulated driver are set up before any subject starts.
// If the driver does not start, the bench prints why and still exits with 0.
int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == kSleepingOption) return RunOnSleepingScreen();
    IOTemporaryRegistry registry;
    PreferencesTestRoot preferences;
    ModemSimProcess driver;
    if (!driver.Start({})) {
        std::printf("idle benchmark: the simulated driver did not start\n");
        return 0;
    }
    Bench bench;
    bench.StartAll(argv[0]);
    bench.Measure();
    bench.Print();
    return 0;
}
