/*
 * Installs handlers for the crash signals that end the running curses screen, restore the handler
 * that was there before, and raise the signal again. The screen is also ended at exit, and the
 * destructor puts the old handlers back.
 */
#include "platform/windowserver/TerminalGuard.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <curses.h>

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT};

std::atomic<SCREEN*> sRunning{nullptr};
struct sigaction sPrevious[NSIG];

void EndRunningScreen() {
    // The exchange ends the screen at most once, whichever comes first, exit or a signal.
    if (SCREEN* running = sRunning.exchange(nullptr)) {
        set_term(running);
        endwin();
    }
}

extern "C" void RestoreTerminalAndReraise(int signal) {
    EndRunningScreen();
    sigaction(signal, &sPrevious[signal], nullptr);
    raise(signal); // delivered under the previous handler once this one returns
}

extern "C" void RestoreTerminalAtExit() {
    EndRunningScreen();
}

} // namespace

TerminalGuard::TerminalGuard(screen* running) {
    // Registered once per process.
    static const bool sAtExitRegistered = std::atexit(RestoreTerminalAtExit) == 0;
    (void)sAtExitRegistered;
    sRunning.store(running);
    for (const int signal : kCrashSignals) {
        struct sigaction action {};
        action.sa_handler = RestoreTerminalAndReraise;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &sPrevious[signal]);
    }
}

TerminalGuard::~TerminalGuard() {
    for (const int signal : kCrashSignals)
        sigaction(signal, &sPrevious[signal], nullptr);
    sRunning.store(nullptr);
}
