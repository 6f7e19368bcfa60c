#include "windowserver/HeadlessScreen.h"

#include "windowserver/ScreenEventPrinter.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

// The read end of a pipe that holds the script and is then closed.
int ScriptFd(const std::string& script) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], script.data(), script.size()), ssize_t(script.size()));
    close(fds[1]);
    return fds[0];
}

ScreenEvent Event(ScreenEvent::Kind kind, UInt32 windowID = 0, FourCharCode pane = 0,
                  SInt32 value = 0) {
    ScreenEvent event;
    event.kind = kind;
    event.windowID = windowID;
    event.paneID = pane;
    event.value = value;
    return event;
}

DisplayState OneWindow(UInt32 windowID) {
    DisplayWindow window;
    window.windowID = windowID;
    window.title = "Test";
    DisplayState state;
    state.windows = {window};
    state.dockTile = "badge 0";
    return state;
}

using Kind = ScreenEvent::Kind;

TEST(HeadlessScreen, LetsTicksPassOnlyAsTheScriptSays) {
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("# a test\nselect SMPT 2\nticks 100\n\nclick ONB1\n"
                                   "ticks 30\nticks 30\nclose"),
                          out);
    screen.Present(OneWindow(7));
    const UInt32 start = TickCount();

    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::SelectValue, 7, FourCC("SMPT"), 2));
    EXPECT_EQ(TickCount(), start);
    // 100 ticks: 60 until the first timeout, 40 more before the click.
    EXPECT_EQ(screen.WaitEvent(60), std::nullopt);
    EXPECT_EQ(TickCount(), start + 60);
    EXPECT_EQ(screen.WaitEvent(0), std::nullopt);
    EXPECT_EQ(TickCount(), start + 60);
    EXPECT_EQ(screen.WaitEvent(60), Event(Kind::ClickPane, 7, FourCC("ONB1")));
    EXPECT_EQ(TickCount(), start + 100);
    // Two ticks lines within one timeout; the last line has no line end.
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::CloseBox, 7));
    EXPECT_EQ(TickCount(), start + 160);
    // The end of the script quits, every time it is asked.
    EXPECT_EQ(screen.WaitEvent(10), Event(Kind::Quit));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    EXPECT_EQ(TickCount(), start + 160);
}

TEST(HeadlessScreen, PrintsSnapshotsOfTheFrontWindow) {
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("snapshot\nreopen\n"), out);
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Snapshot));
    screen.PrintSnapshot(DisplayState{}, 0);
    screen.Present(OneWindow(2));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Reopen, 2));
    screen.PrintSnapshot(OneWindow(2), 2);
    EXPECT_EQ(out.str(), "no window\ndock \"\"\nwindow \"Test\"\ndock \"badge 0\"\n");
}

TEST(HeadlessScreen, StopsAtALineItCannotRead) {
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("reopen\nselect SMPT\nreopen\n"), out);
    testing::internal::CaptureStderr();
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Reopen));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "script line 2: 'select' needs a pane and a value; the rest of the script is "
              "skipped\n");
}

TEST(HeadlessScreen, AnEmptyScriptQuitsAndTheClockGoesOnFromNowAndComesBack) {
    VirtualTickClock outer(500);
    InstallTickClock(&outer);
    {
        std::ostringstream out;
        HeadlessScreen screen(-1, out);
        outer.Advance(1000); // the screen's own clock reads on from 500, not from the outer one
        EXPECT_EQ(TickCount(), 500u);
        EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    }
    EXPECT_EQ(TickCount(), 1500u);
    InstallTickClock(nullptr);
}

} // namespace
