#include "platform/windowserver/testing/XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kFirstDisplay = 100;
constexpr int kDisplaySpread = 20000;
constexpr int kStartAttempts = 8;

// The display number Xvfb writes once it accepts connections; empty when it does not.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, kStartTimeoutMs) <= 0) return "";
        char c = 0;
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return number;
        number += c;
    }
}

} // namespace

XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& options) {
    // Each process starts at a display number of its own rather than the lowest free one: a
    // server of another test that ends as this one starts on its number could take this one's
    // socket file with it.
    const int first = kFirstDisplay + getpid() % kDisplaySpread;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt)
        if (Start(screen, options, first + attempt)) return;
    throw std::runtime_error("Xvfb started but opened no display");
}

bool XvfbServer::Start(const std::string& screen, const std::vector<std::string>& options,
                       int number) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("XvfbServer: no pipe");
    // The child's copy of the write end, without close-on-exec (dup2 onto itself would keep it).
    const int notifyFd = fds[1] == 3 ? 4 : 3;
    const std::string notify = std::to_string(notifyFd);
    std::vector<std::string> args = {"Xvfb",       ":" + std::to_string(number),
                                     "-displayfd", notify,
                                     "-screen",    "0",
                                     screen,       "-nolisten",
                                     "tcp"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], notifyFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        mPid = -1;
        throw std::runtime_error(std::string("cannot start Xvfb (") + std::strerror(spawned) +
                                 "): these tests need Debian's xvfb package, which "
                                 "tools/setup.sh installs");
    }
    // Xvfb tells the number once it takes connections, and ends without it when the number is
    // taken.
    const std::string told = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (told.empty()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
        return false;
    }
    mDisplay = ":" + told;
    return true;
}

XvfbServer::~XvfbServer() {
    if (mPid <= 0) return;
    kill(mPid, SIGTERM);
    while (waitpid(mPid, nullptr, 0) < 0 && errno == EINTR) {
    }
}
