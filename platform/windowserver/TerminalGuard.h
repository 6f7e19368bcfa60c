#pragma once
// Puts the terminal back in order when the process ends without the screen's destructor:
// on exit() and on a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT), where the
// handler ends curses and raises the signal again under its previous handler.
// One guard at a time, for the curses screen that is running.

struct screen;

class TerminalGuard {
public:
    explicit TerminalGuard(screen* running);
    ~TerminalGuard();
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;
};
