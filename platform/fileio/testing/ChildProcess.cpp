/*
 * Starts a program with posix_spawnp, giving it the caller's environment settings ahead of this
 * process's own and putting each standard descriptor on a given descriptor, on /dev/null, or
 * leaving it inherited. Running polls waitpid without blocking. Once the child is reaped, it
 * records the exit status in mStatus and sets mPid to -1. Signal, Wait, Stop and Kill all check
 * Running first, so a reaped child is never signalled or waited on again. The destructor calls
 * Stop, so a child still running gets SIGTERM and at most five seconds before SIGKILL.
 */
#include "platform/fileio/testing/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Any other negative value, kInherited included, adds no action, so the child keeps this process's
// descriptor in that slot; nullMode is the mode /dev/null is opened with.
void Place(posix_spawn_file_actions_t& actions, int fd, int standardFd, int nullMode) {
    if (fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd, standardFd);
    else if (fd == ChildProcess::kNull)
        posix_spawn_file_actions_addopen(&actions, standardFd, "/dev/null", nullMode, 0);
}

// Example: a child that called exit(3) gives 3, while one ended by SIGKILL has no exit code and
// gives -1.
int ExitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, const Options& options) {
    std::vector<char*> argv;
    // argv points into the strings of arguments, so arguments must stay alive and unchanged until
    // posix_spawnp has returned.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The first setting of a name is the one that counts.
    std::vector<std::string> environment = options.environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    Place(actions, options.input, STDIN_FILENO, O_RDONLY);
    Place(actions, options.output, STDOUT_FILENO, O_WRONLY);
    Place(actions, options.errors, STDERR_FILENO, O_WRONLY);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (options.newSession) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    // posix_spawnp searches PATH when argv[0] has no slash; its result is 0 or an error number,
    // not a value left in errno.
    const int spawned =
        posix_spawnp(&mPid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Throwing here means no object exists, so the destructor, and its Stop, never runs for a
    // program that did not start.
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0]);
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Running() {
    if (mPid < 0) return false;
    int status = 0;
    // Any result other than mPid, such as 0 while the child still runs, leaves it counted as
    // running.
    if (waitpid(mPid, &status, WNOHANG) != mPid) return true;
    mStatus = ExitStatusOf(status);
    mPid = -1;
    return false;
}

bool ChildProcess::Signal(int signal) {
    // Running reaps a child that has ended, so kill is only sent while this object still holds its
    // PID.
    return Running() && kill(mPid, signal) == 0;
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (!Running()) return mStatus;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls once a millisecond instead of blocking, so the limit can be kept; a five-second limit
    // is about five thousand rounds.
    while (waitpid(mPid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Kill reaps the child and leaves mStatus at -1, which is what is returned here.
            Kill();
            return mStatus;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mPid = -1;
    return mStatus = ExitStatusOf(status);
}

int ChildProcess::Stop() {
    // Signal is false for a child that has already ended; then the status recorded when it was
    // reaped is returned.
    if (!Signal(SIGTERM)) return mStatus;
    return Wait(std::chrono::seconds(5));
}

void ChildProcess::Kill() {
    if (!Running()) return;
    kill(mPid, SIGKILL);
    // The blocking waitpid reaps the child so no zombie remains; its status is dropped, since a
    // child ended by SIGKILL has no exit code.
    waitpid(mPid, nullptr, 0);
    mPid = -1;
    mStatus = -1;
}
