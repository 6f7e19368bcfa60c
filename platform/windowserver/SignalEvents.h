#pragma once
// Turns the signals that ask the application to quit or to show itself into screen events.
// The handlers only write the signal's number into a pipe; a screen polls ReadFd() together
// with its input, so a signal wakes a blocked WaitEvent at once.
// SIGTERM, SIGINT, SIGHUP: Quit. SIGUSR1: Reopen. SIGWINCH (when asked for): Redraw.
// One instance at a time; the destructor puts the previous handlers back.

#include "platform/windowserver/ScreenEvent.h"

#include <csignal>
#include <optional>
#include <vector>

class SignalEvents {
public:
    explicit SignalEvents(bool watchResize = false);
    ~SignalEvents();
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    // Readable while a signal waits to be taken.
    int ReadFd() const { return mReadFd; }
    // The event of the oldest signal not yet taken, without blocking.
    std::optional<ScreenEvent> TakeEvent();

private:
    struct Installed {
        int signal;
        struct sigaction previous;
    };

    int mReadFd = -1;
    int mWriteFd = -1;
    std::vector<Installed> mInstalled;
};
