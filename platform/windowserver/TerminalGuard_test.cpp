#include "platform/windowserver/TerminalScreen.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum class Ending { Abort, Segfault, Exit };

class TerminalRestored : public testing::TestWithParam<Ending> {};

// A child draws on a pseudo-terminal and ends without the screen's destructor; the terminal
// must be back in its normal modes afterwards.
TEST_P(TerminalRestored, WhenTheProcessEndsWithoutTheDestructor) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(master);
        const int quiet = open("/dev/null", O_WRONLY); // the sanitizer's report of the crash
        dup2(quiet, STDERR_FILENO);
        auto* screen = new TerminalScreen(slave, slave, "xterm");
        DisplayState state;
        screen->Present(state);
        termios modes{};
        tcgetattr(slave, &modes);
        if (modes.c_lflag & (ICANON | ECHO)) _exit(90); // curses did not take the terminal
        switch (GetParam()) {
        case Ending::Abort:
            std::abort();
        case Ending::Segfault:
            raise(SIGSEGV);
            break;
        case Ending::Exit:
            std::exit(3);
        }
        _exit(91);
    }
    // Keep curses' writes flowing until the child is gone.
    char chunk[4096];
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0 && read(master, chunk, sizeof chunk) > 0) continue;
        siginfo_t info{};
        if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child)
            break;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam() == Ending::Exit) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    } else { // killed by the signal raised again, or by the sanitizer's report of it
        EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) >= 90))
            << status;
    }
    if (GetParam() == Ending::Abort) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
    }
    termios modes{};
    ASSERT_EQ(tcgetattr(slave, &modes), 0);
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    close(slave);
    close(master);
}

std::string EndingName(const testing::TestParamInfo<Ending>& row) {
    static const char* const kNames[] = {"Abort", "Segfault", "Exit"};
    return kNames[int(row.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalRestored,
                         testing::Values(Ending::Abort, Ending::Segfault, Ending::Exit),
                         EndingName);

} // namespace
