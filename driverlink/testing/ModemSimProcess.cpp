#include "driverlink/testing/ModemSimProcess.h"

#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketAddress.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Spawns the driver with stdout going nowhere and stderr to errorOutput (-1: inherited).
pid_t Spawn(const std::vector<std::string>& arguments, int errorOutput) {
    std::vector<std::string> words{KOLVEX_MODEMSIM_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errorOutput >= 0) posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Answers(const std::string& path) {
    const std::optional<sockaddr_un> address = IOSocketAddress(path);
    return address && IOSocketAnswers(*address);
}

int ExitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ModemSimProcess::~ModemSimProcess() {
    Stop();
}

bool ModemSimProcess::Start(const std::vector<std::string>& arguments,
                            const std::string& className) {
    Stop();
    mPid = Spawn(arguments, -1);
    if (mPid < 0) return false;
    const std::string socketPath = IORegistryFolderPath() + "/" + className + "/modem.sock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Answers(socketPath)) return true;
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

int ModemSimProcess::Stop() {
    if (mPid < 0) return -1;
    // A hung driver is woken first; a stray SIGCONT later could meet the exit checks of a
    // sanitizer build while they hold the process stopped.
    if (mHung) kill(mPid, SIGCONT);
    kill(mPid, SIGTERM);
    // One that does not go within five seconds is killed, so a test never waits for ever.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(mPid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mPid = -1;
    mHung = false;
    return ExitStatusOf(status);
}

void ModemSimProcess::Kill() {
    if (mPid < 0) return;
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
    mHung = false;
}

void ModemSimProcess::Hang() {
    if (mPid >= 0 && kill(mPid, SIGSTOP) == 0) mHung = true;
}

ModemSimRun RunModemSimToExit(const std::vector<std::string>& arguments) {
    ModemSimRun run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    const pid_t pid = Spawn(arguments, pipeEnds[1]);
    close(pipeEnds[1]);
    // A driver that keeps running after all is killed after five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pollfd output{pipeEnds[0], POLLIN, 0};
    char buffer[512];
    while (pid > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&output, 1, int(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.errorOutput.append(buffer, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) run.exitStatus = ExitStatusOf(status);
    return run;
}
