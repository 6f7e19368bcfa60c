/*
 * Runs a TerminalScreen on the slave side of a pseudo-terminal while the test works the master
 * side. Type, TypeKey and Click write input bytes to the master. A drainer thread reads and
 * discards everything curses writes, so the pty's buffer never fills. Text and NextEvent read back
 * through the screen. The constructor opens the pty and starts the drainer before it makes the
 * screen, and teardown goes in the reverse order.
 */
#include "platform/windowserver/testing/PtyTerminal.h"

#include <cerrno>
#include <csignal>
#include <curses.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

PtyTerminal::PtyTerminal(int rows, int columns, const char* term) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&mMaster, &mSlave, nullptr, nullptr, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    // Started before the screen exists, so whatever the screen writes while it sets up is already
    // being read.
    mDrainer = std::thread([this] { Drain(); });
    try {
        mScreen = std::make_unique<TerminalScreen>(mSlave, mSlave, term);
    } catch (...) {
        close(mSlave);
        mDrainer.join();
        close(mMaster);
        throw;
    }
}

PtyTerminal::~PtyTerminal() {
    mScreen.reset();
    close(mSlave); // with the last slave closed, the drainer's read ends
    mDrainer.join();
    close(mMaster);
}

void PtyTerminal::Drain() {
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(mMaster, chunk, sizeof chunk);
        // An interrupted read is retried. End of file or any other failure ends the thread.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
    }
}

void PtyTerminal::Type(std::string_view bytes) {
    while (!bytes.empty()) {
        // A partial write removes only the bytes written and loops. A write that makes no progress
        // throws.
        const ssize_t count = write(mMaster, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0)
            throw std::system_error(errno, std::generic_category(), "typing into the terminal");
        bytes.remove_prefix(std::size_t(count));
    }
}

void PtyTerminal::TypeKey(const char* terminfoName) {
    // The name is looked up in the current terminfo entry. curses returns null for an unknown name
    // and -1 cast to a pointer for a capability that is not a string, and both throw.
    const char* sequence = tigetstr(terminfoName);
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1))
        throw std::invalid_argument(std::string("the terminal has no key ") + terminfoName);
    Type(sequence);
}

void PtyTerminal::Click(int row, int column) {
    // SGR coordinates are 1-based with the column first. Click(2, 5) sends "\x1b[<0;6;3M" and then
    // "\x1b[<0;6;3m", where button code 0 is the left button, M the press and m the release.
    const std::string place = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    Type("\x1b[<0;" + place + "M\x1b[<0;" + place + "m"); // press and release
}

void PtyTerminal::Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (ioctl(mMaster, TIOCSWINSZ, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "resizing the terminal");
    // Not the process's controlling terminal: the kernel tells nobody.
    kill(getpid(), SIGWINCH);
}

std::string PtyTerminal::Text() const {
    std::string text;
    for (const std::string& line : mScreen->TextLines())
        text += line + "\n";
    // With rows "a", "", "" the text is "a\n\n\n", which is trimmed to "a" and returned as "a\n".
    // An all-blank screen trims to nothing and returns "\n".
    text.erase(text.find_last_not_of('\n') + 1);
    return text + "\n";
}

std::optional<ScreenEvent> PtyTerminal::NextEvent(UInt32 timeoutTicks) {
    return mScreen->WaitEvent(timeoutTicks);
}
