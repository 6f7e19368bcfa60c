/*
 * Runs a script in place of a screen. WaitEvent takes signal events first, then lets ticks owed by
 * an earlier ticks line pass, then reads the next script line through TakeLine; it blocks in
 * WaitForScriptOrSignal only when none of these has anything. Present records the front window's
 * ID and the tile, so events that name no window go to that window and tile lines save the last
 * presented tile. StopScript sets mEnded and drops the buffer, after which every WaitEvent returns
 * Quit. The constructor installs the virtual clock and the destructor puts back the one that was
 * installed before.
 */
#include "platform/windowserver/HeadlessScreen.h"

#include "platform/windowserver/DockTilePng.h"
#include "platform/windowserver/ScriptError.h"
#include "platform/windowserver/ScriptParser.h"
#include "platform/windowserver/SnapshotFormatter.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <unistd.h>

HeadlessScreen::HeadlessScreen(int scriptFd, std::ostream& snapshotOut)
    // The clock goes on from the tick count of now: deadlines set before the screen existed
    // stay in reach.
    : mScriptFd(scriptFd), mSnapshotOut(snapshotOut), mClock(TickCount()),
      mPreviousClock(InstalledTickClock()) {
    // A negative descriptor counts as a script already at its end, so WaitEvent returns Quit
    // without polling.
    mEnded = mScriptFd < 0;
    InstallTickClock(&mClock);
}

HeadlessScreen::~HeadlessScreen() {
    // The descriptor is closed only when one was given.
    InstallTickClock(mPreviousClock);
    if (mScriptFd >= 0) close(mScriptFd);
}

void HeadlessScreen::Present(const DisplayState& state) {
    // 0 when no window is visible; events that name no window then keep 0.
    mFrontWindowID = state.windows.empty() ? 0 : state.windows.front().windowID;
    mDockTile = state.dockTile;
}

void HeadlessScreen::PrintSnapshot(const DisplayState& state, UInt32 windowID) {
    mSnapshotOut << FormatSnapshot(state, windowID) << std::flush;
}

// Signals come first, so one that arrives is not held up by ticks or script lines.
std::optional<ScreenEvent> HeadlessScreen::WaitEvent(std::optional<UInt32> timeoutTicks) {
    std::optional<UInt32> left = timeoutTicks;
    for (;;) {
        if (auto event = mSignals.TakeEvent()) return event;
        if (mPendingTicks > 0) {
            // A ticks 100 line under a timeout of 60 advances 60, keeps 40 and returns nothing;
            // the next call with 60 advances the 40 and reads on. With no timeout every pending
            // tick passes at once; with a timeout of 0 nothing passes and the call returns at
            // once.
            const UInt32 step = left ? std::min(mPendingTicks, *left) : mPendingTicks;
            mClock.Advance(step);
            mPendingTicks -= step;
            if (left) *left -= step;
            if (mPendingTicks > 0)
                return std::nullopt; // the timeout came first; the rest waits for the next call
        }
        // mPendingTicks is always 0 from here on, since the loop returns while any remain, so the
        // assignment below loses nothing.
        if (const std::optional<std::string> line = TakeLine()) {
            try {
                // An empty result, as for the blank and comment lines in the tests, reads on to
                // the next line.
                if (const auto step = ParseScriptLine(*line, mLineNumber)) {
                    switch (step->kind) {
                    case ScriptStep::Kind::Event:
                        return AddressedToFrontWindow(step->event);
                    case ScriptStep::Kind::Ticks:
                        mPendingTicks = step->ticks;
                        break;
                    case ScriptStep::Kind::SaveTile:
                        SaveTile(step->path);
                        break;
                    }
                }
            } catch (const ScriptError& error) {
                StopScript(error.what());
            }
            continue;
        }
        // Reached only when TakeLine has nothing left, the last unterminated line included.
        if (mEnded) return ScreenEvent{.kind = ScreenEvent::Kind::Quit};
        WaitForScriptOrSignal();
    }
}

ScreenEvent HeadlessScreen::AddressedToFrontWindow(ScreenEvent event) const {
    // 0 means the script named no window.
    if (event.windowID == 0) event.windowID = mFrontWindowID;
    return event;
}

// A tile that cannot be written is reported; the script goes on.
void HeadlessScreen::SaveTile(const std::string& path) const {
    std::string problem;
    if (!WriteDockTilePng(mDockTile ? *mDockTile : DockTileImage{}, path, problem))
        std::cerr << "script line " << mLineNumber << ": tile not written: " << problem << "\n";
}

void HeadlessScreen::StopScript(const std::string& reason) {
    std::cerr << "script " << reason << "; the rest of the script is skipped\n";
    mEnded = true;
    // Clearing the buffer keeps any later lines from being taken.
    mBuffer.clear();
}

// The next whole line of the script read so far (at its end, the last unterminated one).
std::optional<std::string> HeadlessScreen::TakeLine() {
    // A partial line waits for more bytes, unless the script has ended, when what is left is its
    // last line, like "close" in the tests.
    const std::size_t newline = mBuffer.find('\n');
    if (newline == std::string::npos) {
        // A line still without a newline past kMaxLineLength stops the script; the buffer is then
        // empty, so nothing is returned.
        if (mBuffer.size() > kMaxLineLength)
            StopScript("line " + std::to_string(mLineNumber + 1) + ": longer than " +
                       std::to_string(kMaxLineLength) + " bytes");
        if (!mEnded || mBuffer.empty()) return std::nullopt;
    }
    // With no newline, min takes the whole buffer and the erase stops at its end.
    const std::size_t length = std::min(newline, mBuffer.size());
    std::string line = mBuffer.substr(0, length);
    mBuffer.erase(0, std::min(length + 1, mBuffer.size()));
    // mLineNumber is the number of the line just returned, which parse errors and SaveTile report.
    ++mLineNumber;
    return line;
}

// Blocks until the script has more bytes, ends, or a signal arrives.
void HeadlessScreen::WaitForScriptOrSignal() {
    pollfd fds[2] = {{mScriptFd, POLLIN, 0}, {mSignals.ReadFd(), POLLIN, 0}};
    // Interrupted by a signal, poll returns without stopping the script, and WaitEvent checks for
    // signal events next.
    if (poll(fds, 2, -1) < 0) {
        if (errno != EINTR) StopScript(std::string("cannot be read: ") + std::strerror(errno));
        return;
    }
    if (fds[0].revents == 0) return; // a signal: WaitEvent takes it on its next pass
    char chunk[1024];
    // A read of 0 bytes is the end of the script; EAGAIN is let pass, and the next poll waits
    // again.
    const ssize_t count = read(mScriptFd, chunk, sizeof chunk);
    if (count > 0)
        mBuffer.append(chunk, std::size_t(count));
    else if (count == 0)
        mEnded = true;
    else if (errno != EINTR && errno != EAGAIN)
        StopScript(std::string("cannot be read: ") + std::strerror(errno));
}
