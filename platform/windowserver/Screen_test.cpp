/*
 * Checks that KOLVEX_SCREEN=headless builds a HeadlessScreen that reads the script named by
 * KOLVEX_SCRIPT. Also checks that a script that cannot be opened is reported and then ends in
 * Quit. After each test the fixture clears both variables and removes its script file.
 */
#include "platform/windowserver/Screen.h"

#include "platform/windowserver/HeadlessScreen.h"
#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Only the headless choice is tried here: a terminal screen would take over the terminal of
// whoever runs the test.
class HeadlessFromEnvironment : public testing::Test {
protected:
    HeadlessFromEnvironment() { setenv("KOLVEX_SCREEN", "headless", 1); }
    ~HeadlessFromEnvironment() override {
        unsetenv("KOLVEX_SCREEN");
        unsetenv("KOLVEX_SCRIPT");
        if (!mPath.empty()) std::remove(mPath.c_str());
    }

    void WriteScript(const char* text) {
        // mkstemp replaces the XXXXXX in place, so path must be a writable array.
        char path[] = "/tmp/kolvex-script-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text, std::strlen(text)), ssize_t(std::strlen(text)));
        close(fd);
        mPath = path;
        // Set only after the file is fully written, so the screen never reads a partial script.
        setenv("KOLVEX_SCRIPT", path, 1);
    }

    std::string mPath;
};

TEST_F(HeadlessFromEnvironment, ReadsTheScriptThatKolvexScriptNames) {
    WriteScript("click ONB1\n");
    const std::unique_ptr<Screen> screen = MakeScreenFromEnvironment();
    ASSERT_NE(dynamic_cast<HeadlessScreen*>(screen.get()), nullptr);
    EXPECT_EQ(screen->WaitEvent(std::nullopt)->paneID, FourCC("ONB1"));
    // Once the last line is read the script is at its end, which the screen reports as Quit.
    EXPECT_EQ(screen->WaitEvent(std::nullopt)->kind, ScreenEvent::Kind::Quit);
}

TEST_F(HeadlessFromEnvironment, AMissingScriptIsReportedAndQuits) {
    setenv("KOLVEX_SCRIPT", "/nonexistent/script", 1);
    testing::internal::CaptureStderr();
    const std::unique_ptr<Screen> screen = MakeScreenFromEnvironment();
    EXPECT_EQ(screen->WaitEvent(std::nullopt)->kind, ScreenEvent::Kind::Quit);
    // The message carries the strerror text for a missing file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "KOLVEX_SCRIPT: cannot open '/nonexistent/script': No such file or directory\n");
}

} // namespace
