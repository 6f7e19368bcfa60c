#pragma once
// For tests: a TerminalScreen on a pseudo-terminal. The test types keys into the terminal
// and reads back the text on the screen; the real terminal is never touched.

#include "platform/windowserver/TerminalScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

class PtyTerminal {
public:
    explicit PtyTerminal(int rows = 24, int columns = 80, const char* term = "xterm");
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    TerminalScreen& Screen() { return *mScreen; }

    // Bytes as the terminal sends them, e.g. "\x17" for Ctrl+W.
    void Type(std::string_view bytes);
    // A key by its terminfo name, e.g. "kf10", "kcud1" (down), "kcub1" (left), "kcbt" (back tab).
    void TypeKey(const char* terminfoName);
    // A click (press and release) of the left mouse button on (row, column), in xterm's SGR mouse
    // encoding.
    void Click(int row, int column);
    // Gives the terminal a new size and tells the process, as a terminal window would.
    void Resize(int rows, int columns);
    // The screen's text, rows joined with '\n', trailing blank rows removed.
    std::string Text() const;

    // The next event, waiting up to timeoutTicks of real time.
    std::optional<ScreenEvent> NextEvent(UInt32 timeoutTicks = 300);

private:
    void Drain();

    int mMaster = -1;
    int mSlave = -1;
    std::unique_ptr<TerminalScreen> mScreen;
    std::thread mDrainer; // reads what curses writes, so its writes never block
};
