#pragma once
// A screen for tests and scripted runs: events come from a script (see ScriptParser.h), read
// line by line from a file descriptor as they are needed, and snapshots go to a stream.
// Time is virtual: while the screen exists TickCount reads its clock, which moves only on
// the script's "ticks" lines, so runs are deterministic. At the end of the script, or at a
// line that cannot be read (reported on standard error), WaitEvent returns Quit. A "tile" line
// writes the Dock tile as last presented.

#include "platform/windowserver/Screen.h"
#include "platform/windowserver/SignalEvents.h"

#include "platform/carbon/Ticks.h"

#include <iosfwd>
#include <string>

class HeadlessScreen : public Screen {
public:
    // Takes ownership of scriptFd; a negative one is an empty script.
    HeadlessScreen(int scriptFd, std::ostream& snapshotOut);
    ~HeadlessScreen() override;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    void Present(const DisplayState& state) override;
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> timeoutTicks) override;
    void PrintSnapshot(const DisplayState& state, UInt32 windowID) override;

private:
    static constexpr std::size_t kMaxLineLength = 4096;

    std::optional<std::string> TakeLine();
    void WaitForScriptOrSignal();
    void StopScript(const std::string& reason);
    void SaveTile(const std::string& path) const;
    ScreenEvent AddressedToFrontWindow(ScreenEvent event) const;

    int mScriptFd;
    std::ostream& mSnapshotOut;
    SignalEvents mSignals;
    VirtualTickClock mClock;
    TickClock* mPreviousClock;
    std::string mBuffer;
    int mLineNumber = 0;
    bool mEnded = false;
    UInt32 mPendingTicks = 0;
    UInt32 mFrontWindowID = 0;
    std::shared_ptr<const DockTileImage> mDockTile; // as last presented
};
