/*
 * Tests HeadlessScreen with scripts written into a pipe. They check how ticks lines move the
 * virtual clock across WaitEvent timeouts, that events naming no window go to the presented front
 * window, and what snapshots print. They also check tile lines writing PNG files, stopping at a
 * line that cannot be parsed, and putting back the tick clock installed before the screen.
 */
#include "platform/windowserver/HeadlessScreen.h"

#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include "platform/windowserver/SnapshotFormatter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The read end of a pipe that holds the script and is then closed.
int ScriptFd(const std::string& script) {
    // The whole script is written before the screen reads, so it has to fit in the pipe's buffer.
    // Closing the write end lets the screen see the end of the script.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], script.data(), script.size()), ssize_t(script.size()));
    close(fds[1]);
    return fds[0];
}

// Fields left out stay 0, as a script event that names no window or value.
ScreenEvent Event(ScreenEvent::Kind kind, UInt32 windowID = 0, FourCharCode pane = 0,
                  SInt32 value = 0) {
    ScreenEvent event;
    event.kind = kind;
    event.windowID = windowID;
    event.paneID = pane;
    event.value = value;
    return event;
}

// The tile's second pixel has alpha 128, so a PNG round trip shows whether straight alpha
// survives.
DisplayState OneWindow(UInt32 windowID) {
    DisplayWindow window;
    window.windowID = windowID;
    window.title = "Test";
    DisplayState state;
    state.windows = {window};
    state.SetTile({2, 1, {255, 0, 0, 255, 0, 0, 255, 128}});
    return state;
}

using Kind = ScreenEvent::Kind;

// The comment and the blank line give no event; select is the first.
TEST(HeadlessScreen, LetsTicksPassOnlyAsTheScriptSays) {
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("# a test\nselect SMPT 2\nticks 100\n\nclick ONB1\n"
                                   "ticks 30\nticks 30\nclose"),
                          out);
    screen.Present(OneWindow(7));
    // Read after construction, so start is where the screen's own clock begins.
    const UInt32 start = TickCount();

    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::SelectValue, 7, FourCC("SMPT"), 2));
    // Lines that are not ticks lines let no time pass.
    EXPECT_EQ(TickCount(), start);
    // 100 ticks: 60 until the first timeout, 40 more before the click.
    EXPECT_EQ(screen.WaitEvent(60), std::nullopt);
    EXPECT_EQ(TickCount(), start + 60);
    // A timeout of 0 returns at once with the remaining 40 ticks still owed.
    EXPECT_EQ(screen.WaitEvent(0), std::nullopt);
    EXPECT_EQ(TickCount(), start + 60);
    // The 40 remaining ticks fit in 60, so the click follows.
    EXPECT_EQ(screen.WaitEvent(60), Event(Kind::ClickPane, 7, FourCC("ONB1")));
    EXPECT_EQ(TickCount(), start + 100);
    // Two ticks lines within one timeout; the last line has no line end.
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::CloseBox, 7));
    // 100 + 30 + 30 = 160.
    EXPECT_EQ(TickCount(), start + 160);
    // The end of the script quits, every time it is asked.
    EXPECT_EQ(screen.WaitEvent(10), Event(Kind::Quit));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    EXPECT_EQ(TickCount(), start + 160);
}

TEST(HeadlessScreen, PrintsSnapshotsOfTheFrontWindow) {
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("snapshot\nreopen\n"), out);
    // Before any Present the snapshot event names no window.
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Snapshot));
    screen.PrintSnapshot(DisplayState{}, 0);
    screen.Present(OneWindow(2));
    // Present(OneWindow(2)) made 2 the front window, so reopen is addressed to it.
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Reopen, 2));
    screen.PrintSnapshot(OneWindow(2), 2);
    // The first snapshot has no window and no tile; the second prints window 2 and its tile line.
    EXPECT_EQ(out.str(), "no window\ndock none\nwindow \"Test\"\n" +
                             DockTileLine(OneWindow(2).Tile()) + "\n");
}

// The tile goes to a regular file, never through a symbolic link; a tile that cannot be written
// is reported and the script goes on.
TEST(HeadlessScreen, WritesTheTileAsPngWhereTheScriptSays) {
    // A folder per process keeps concurrent runs apart.
    const fs::path folder = fs::temp_directory_path() / ("headless-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path written = folder / "tile.png";
    const fs::path elsewhere = folder / "elsewhere";
    std::ofstream(elsewhere) << "kept";
    // The link points at a file with content, so a write through the link would show in its text.
    fs::create_symlink(elsewhere, folder / "link.png");
    std::ostringstream out;
    HeadlessScreen screen(ScriptFd("tile " + written.string() + "\ntile " +
                                   (folder / "link.png").string() + "\ntile " +
                                   (folder / "none" / "x.png").string() + "\nreopen\n"),
                          out);
    const DisplayState state = OneWindow(2);
    screen.Present(state);
    // All three tile lines run within the one WaitEvent call that returns reopen.
    testing::internal::CaptureStderr();
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Reopen, 2));
    const std::string errors = testing::internal::GetCapturedStderr();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, written.c_str()), 0);
    image.format = PNG_FORMAT_RGBA;
    std::vector<UInt8> rgba(PNG_IMAGE_SIZE(image));
    // Read back as RGBA with libpng, the bytes must equal the tile's, alpha 128 included.
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    EXPECT_EQ(rgba, state.Tile().rgba);

    std::string kept;
    std::ifstream(elsewhere) >> kept;
    // The file behind the link is unchanged, since the link was refused.
    EXPECT_EQ(kept, "kept");
    EXPECT_NE(errors.find("script line 2: tile not written: " + (folder / "link.png").string()),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("script line 3: tile not written: "), std::string::npos) << errors;
    fs::remove_all(folder);
}

TEST(HeadlessScreen, StopsAtALineItCannotRead) {
    std::ostringstream out;
    // "select SMPT" lacks a value, so the second line is the one that stops the script.
    HeadlessScreen screen(ScriptFd("reopen\nselect SMPT\nreopen\n"), out);
    testing::internal::CaptureStderr();
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Reopen));
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    // After stopping, every call returns Quit.
    EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "script line 2: 'select' needs a pane and a value; the rest of the script is "
              "skipped\n");
}

TEST(HeadlessScreen, AnEmptyScriptQuitsAndTheClockGoesOnFromNowAndComesBack) {
    // The outer clock stands at 500 when the screen is made.
    VirtualTickClock outer(500);
    InstallTickClock(&outer);
    {
        std::ostringstream out;
        HeadlessScreen screen(-1, out);
        // The screen's clock took 500 when it was made and does not follow the outer one.
        outer.Advance(1000); // the screen's own clock reads on from 500, not from the outer one
        EXPECT_EQ(TickCount(), 500u);
        EXPECT_EQ(screen.WaitEvent(std::nullopt), Event(Kind::Quit));
    }
    // After the screen is gone the outer clock reads again, with its 1000 ticks added.
    EXPECT_EQ(TickCount(), 1500u);
    InstallTickClock(nullptr);
}

} // namespace
