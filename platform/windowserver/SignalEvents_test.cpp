/*
 * Checks that SIGTERM, SIGINT and SIGHUP wake a blocked WaitEvent as Quit, and SIGUSR1 as Reopen,
 * on both the headless and the terminal screen. Also checks that SignalEvents refuses a second
 * instance and restores the previous handler.
 */
#include "platform/windowserver/HeadlessScreen.h"
#include "platform/windowserver/SignalEvents.h"
#include "platform/windowserver/testing/PtyTerminal.h"
#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

struct SignalRow {
    int signal;
    ScreenEvent::Kind kind;
};

class SignalWakesWaitEvent : public testing::TestWithParam<SignalRow> {
protected:
    // Sends the signal to the process while the screen blocks in WaitEvent.
    static std::optional<ScreenEvent> WaitWithSignal(Screen& screen, int signal) {
        // The 50 ms delay lets the main thread reach its blocking WaitEvent first. kill sends the
        // signal to the whole process.
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            kill(getpid(), signal);
        });
        std::optional<ScreenEvent> event = screen.WaitEvent(std::nullopt);
        sender.join();
        return event;
    }

    // Only the kind is set; the other fields keep their defaults, as in an event made from a
    // signal.
    static ScreenEvent Expected() {
        ScreenEvent event;
        event.kind = GetParam().kind;
        return event;
    }
};

TEST_P(SignalWakesWaitEvent, OfTheHeadlessScreen) {
    int fds[2];
    // The write end stays open until the screen is gone, so the script never reaches its end. An
    // end of script would be reported as Quit and could pass the Quit rows with no signal at all.
    ASSERT_EQ(pipe(fds), 0); // a script that never comes: WaitEvent blocks
    std::ostringstream out;
    {
        HeadlessScreen screen(fds[0], out);
        EXPECT_EQ(WaitWithSignal(screen, GetParam().signal), Expected());
    }
    close(fds[1]);
}

TEST_P(SignalWakesWaitEvent, OfTheTerminalScreen) {
    PtyTerminal terminal(10, 40);
    EXPECT_EQ(WaitWithSignal(terminal.Screen(), GetParam().signal), Expected());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWakesWaitEvent,
                         testing::Values(SignalRow{SIGTERM, ScreenEvent::Kind::Quit},
                                         SignalRow{SIGINT, ScreenEvent::Kind::Quit},
                                         SignalRow{SIGHUP, ScreenEvent::Kind::Quit},
                                         SignalRow{SIGUSR1, ScreenEvent::Kind::Reopen}));

TEST(SignalEvents, PutsThePreviousHandlersBack) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        SignalEvents signals;
        // The first instance still holds sWriteFd, so a second one must throw.
        EXPECT_THROW(SignalEvents second, std::logic_error);
        // No signal has been sent, so the non-blocking read finds nothing.
        EXPECT_EQ(signals.TakeEvent(), std::nullopt);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    // The handler in place before the instance must be back once it is destroyed.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
