/*
 * Installs handlers that write each signal's number into a non-blocking pipe, and reads those
 * bytes back as screen events. The write end is kept in the atomic sWriteFd, which the handler
 * reads and which also limits the class to one instance at a time.
 */
#include "platform/windowserver/SignalEvents.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

std::atomic<int> sWriteFd{-1};

extern "C" void NoteSignal(int signal) {
    // errno is saved and restored because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up; dropping this byte loses nothing that matters.
    [[maybe_unused]] const ssize_t written = write(sWriteFd.load(), &number, 1);
    errno = savedErrno;
}

ScreenEvent::Kind KindForSignal(int signal) {
    switch (signal) {
    case SIGUSR1:
        return ScreenEvent::Kind::Reopen;
    case SIGWINCH:
        return ScreenEvent::Kind::Redraw;
    default:
        return ScreenEvent::Kind::Quit;
    }
}

} // namespace

SignalEvents::SignalEvents(bool watchResize) {
    int fds[2];
    // O_NONBLOCK keeps the handler from blocking on a full pipe, and lets TakeEvent return at once
    // when nothing is waiting.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "signal pipe");
    int expected = -1;
    // The swap succeeds only while sWriteFd is -1, which claims the single slot; if another
    // instance holds it, the new pipe is closed.
    if (!sWriteFd.compare_exchange_strong(expected, fds[1])) {
        close(fds[0]);
        close(fds[1]);
        throw std::logic_error("SignalEvents: only one instance at a time");
    }
    mReadFd = fds[0];
    mWriteFd = fds[1];

    std::vector<int> signals{SIGTERM, SIGINT, SIGHUP, SIGUSR1};
    if (watchResize) signals.push_back(SIGWINCH);
    for (const int signal : signals) {
        struct sigaction action {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes system calls interrupted by the signal resume rather than fail with
        // EINTR.
        action.sa_flags = SA_RESTART;
        Installed installed{signal, {}};
        sigaction(signal, &action, &installed.previous);
        mInstalled.push_back(installed);
    }
}

SignalEvents::~SignalEvents() {
    // Handlers are restored before sWriteFd is cleared and the pipe is closed, so a later signal
    // no longer writes into it.
    for (const Installed& installed : mInstalled)
        sigaction(installed.signal, &installed.previous, nullptr);
    sWriteFd.store(-1);
    close(mReadFd);
    close(mWriteFd);
}

std::optional<ScreenEvent> SignalEvents::TakeEvent() {
    unsigned char number = 0;
    if (read(mReadFd, &number, 1) != 1) return std::nullopt;
    return ScreenEvent{.kind = KindForSignal(number)};
}
