// kolvex-modemsim: the simulated Kolvex modem driver.

#include "tools/modemsim/ModemSimOptions.h"
#include "tools/modemsim/ModemSimulator.h"
#include "tools/modemsim/ServicePublisher.h"
#include "tools/modemsim/SettingLog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// Set by the signal handler and read by Serve on each pass; sig_atomic_t keeps the write whole.
volatile std::sig_atomic_t gStop = 0;

void RequestStop(int) {
    gStop = 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "kolvex-modemsim: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The program name is dropped; the options parser sees only the arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<ModemSimOptions> options = ParseModemSimOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "kolvex-modemsim: %s\n%s", error.c_str(), ModemSimUsage());
        // A usage error exits with 2; later failures go through Fail and exit with 1.
        return 2;
    }
    if (options->help) {
        std::fputs(ModemSimUsage(), stdout);
        return 0;
    }

    SettingLog log;
    // With no record path the log stays unopened and Record does nothing.
    if (!options->recordPath.empty() && !log.Open(options->recordPath, error)) return Fail(error);

    // The stop signals stay blocked except while waiting, so none is missed between a check of
    // the flag and the wait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t waitMask;
    // waitMask receives the mask from before the block, which Serve puts in force only while it
    // waits.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a peer that has closed then returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    const std::unique_ptr<ServicePublisher> publisher =
        ServicePublisher::Publish(options->className, error);
    if (!publisher) return Fail(error);
    std::printf("kolvex-modemsim: serving %s at %s\n", options->className.c_str(),
                publisher->SocketPath().c_str());
    // Flushed at once so a reader on a pipe sees the line before any request is served.
    std::fflush(stdout);

    ModemSimulator simulator(*options,
                             [&log](const SettingRecord& setting) { log.Record(setting); });
    // Each request passes the simulator the seconds elapsed since serving began.
    const auto start = std::chrono::steady_clock::now();
    publisher->Serve(
        [&](const IOMethodRequest& request) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            return simulator.HandleMethod(request, elapsed.count());
        },
        waitMask, gStop);
    return 0;
}
