#include "driverlink/testing/ModemSimProcess.h"

#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketAddress.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The driver with stdout going nowhere and stderr to errorOutput; nullptr when it cannot start.
std::unique_ptr<ChildProcess> Spawn(const std::vector<std::string>& arguments, int errorOutput) {
    std::vector<std::string> words{KOLVEX_MODEMSIM_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    ChildProcess::Options options;
    options.input = ChildProcess::kInherited;
    options.errors = errorOutput;
    try {
        return std::make_unique<ChildProcess>(std::move(words), options);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

bool Answers(const std::string& path) {
    const std::optional<sockaddr_un> address = IOSocketAddress(path);
    return address && IOSocketAnswers(*address);
}

} // namespace

ModemSimProcess::~ModemSimProcess() {
    Stop();
}

bool ModemSimProcess::Start(const std::vector<std::string>& arguments,
                            const std::string& className) {
    Stop();
    mProcess = Spawn(arguments, ChildProcess::kInherited);
    if (!mProcess) return false;
    const std::string socketPath = IORegistryFolderPath() + "/" + className + "/modem.sock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Answers(socketPath)) return true;
        if (!mProcess->Running()) {
            mProcess.reset();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

int ModemSimProcess::Stop() {
    if (!mProcess) return -1;
    // A hung driver is woken first; a stray SIGCONT later could meet the exit checks of a
    // sanitizer build while they hold the process stopped.
    if (mHung) mProcess->Signal(SIGCONT);
    // One that does not go within five seconds is killed, so a test never waits for ever.
    const int status = mProcess->Stop();
    mProcess.reset();
    mHung = false;
    return status;
}

void ModemSimProcess::Kill() {
    if (!mProcess) return;
    mProcess->Kill();
    mProcess.reset();
    mHung = false;
}

void ModemSimProcess::Hang() {
    if (mProcess && mProcess->Signal(SIGSTOP)) mHung = true;
}

ModemSimRun RunModemSimToExit(const std::vector<std::string>& arguments) {
    ModemSimRun run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    const std::unique_ptr<ChildProcess> driver = Spawn(arguments, pipeEnds[1]);
    close(pipeEnds[1]);
    // A driver that keeps running after all is killed after five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pollfd output{pipeEnds[0], POLLIN, 0};
    char buffer[512];
    while (driver) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&output, 1, int(left.count())) <= 0) {
            driver->Kill();
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.errorOutput.append(buffer, std::size_t(got));
    }
    close(pipeEnds[0]);
    if (driver) run.exitStatus = driver->Wait(std::chrono::seconds(5));
    return run;
}
