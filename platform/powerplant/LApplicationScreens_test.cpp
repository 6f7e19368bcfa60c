// The test status window driven end to end: by a headless script, and on the terminal screen
// inside a pseudo-terminal by keystrokes.

#include "platform/powerplant/LApplication.h"

#include "platform/carbon/Ticks.h"
#include "platform/powerplant/testing/TestApplication.h"
#include "platform/windowserver/testing/PtyTerminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace pptest;

// The clock stands still unless the screen moves it, so the polls are the same on every run.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        InstallTickClock(&clock);
    }
    void TearDown() override {
        app.reset();
        InstallTickClock(nullptr);
    }
    void MakeApplication() {
        app = std::make_unique<TestApplication>();
        app->mainWindow =
            dynamic_cast<StatusWindow*>(LWindow::CreateWindow(kStatusWindowID, app.get()));
    }

    VirtualTickClock clock;
    ScopedTestResources resources;
    std::unique_ptr<TestApplication> app;
};

constexpr const char* kScript = R"(# the window as built
snapshot
select SMPT 2
click OFF1
ticks 130
snapshot
close
command TOGL
snapshot
reopen
command TOGL
snapshot
command 1
click ONB1
quit
)";

constexpr const char* kExpectedSnapshots = R"(window "Status" close-box
  SMPT LTabsControl value 1 of "Link|Setup|About" enabled visible
  TXT1 LStaticText "Panel 1" enabled visible
  TXT2 LStaticText "No Connect" enabled visible
  BAR1 LProgressBar value 10 of 0..100 enabled visible
  ONB1 LBevelButton "ON" value 1 enabled visible
  OFF1 LBevelButton "OFF" value 0 enabled visible
dock 1x1 crc32 b4fa57f4
window "Status" close-box
  SMPT LTabsControl value 2 of "Link|Setup|About" enabled visible
  TXT1 LStaticText "Panel 2" enabled visible
  TXT2 LStaticText "Off" enabled visible
  BAR1 LProgressBar value 30 of 0..100 enabled visible
  ONB1 LBevelButton "ON" value 0 enabled visible
  OFF1 LBevelButton "OFF" value 1 enabled visible
dock 1x1 crc32 1ef39f7f
no window
dock 1x1 crc32 1ef39f7f
window "Status" close-box
  SMPT LTabsControl value 2 of "Link|Setup|About" enabled visible
  TXT1 LStaticText "Panel 2" enabled visible
  TXT2 LStaticText "Off" enabled visible
  BAR1 LProgressBar value 30 of 0..100 enabled visible
  ONB1 LBevelButton "ON" value 0 enabled visible
  OFF1 LBevelButton "OFF" value 1 enabled visible
dock 1x1 crc32 1ef39f7f
window "Alert"
  mesg LStaticText "Status utility 1.0" enabled visible
  OKAY LPushButton "OK" value 0 enabled visible
dock 1x1 crc32 1ef39f7f
)";

TEST_F(ScreensTest, AHeadlessScriptGivesTheExpectedSnapshots) {
    const auto scriptPath = std::filesystem::temp_directory_path() /
                            ("kolvex-apptest-" + std::to_string(getpid()) + ".script");
    std::ofstream(scriptPath) << kScript;
    setenv("KOLVEX_SCREEN", "headless", 1);
    setenv("KOLVEX_SCRIPT", scriptPath.c_str(), 1);
    MakeApplication();
    ::testing::internal::CaptureStdout();
    app->Run();
    const std::string output = ::testing::internal::GetCapturedStdout();
    unsetenv("KOLVEX_SCREEN");
    unsetenv("KOLVEX_SCRIPT");
    std::filesystem::remove(scriptPath);
    EXPECT_EQ(output, kExpectedSnapshots);
}

// The pty's terminal screen, lent to the application; once no key has come for a second,
// it reports Quit, so that Run returns when the typed keys are used up.
class IdleQuitScreen : public Screen {
public:
    explicit IdleQuitScreen(Screen& inScreen) : mScreen(inScreen) {}

    void Present(const DisplayState& inState) override { mScreen.Present(inState); }
    void PrintSnapshot(const DisplayState& inState, UInt32 inWindowID) override {
        mScreen.PrintSnapshot(inState, inWindowID);
    }
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> inTimeoutTicks) override {
        const UInt32 wait = std::min<UInt32>(inTimeoutTicks.value_or(kIdleTicks), kIdleTicks);
        if (auto event = mScreen.WaitEvent(wait)) {
            mIdleTicks = 0;
            return event;
        }
        mIdleTicks += wait;
        if (mIdleTicks < kIdleTicks) return std::nullopt;
        ScreenEvent quit;
        quit.kind = ScreenEvent::Kind::Quit;
        return quit;
    }

private:
    static constexpr UInt32 kIdleTicks = 60;
    Screen& mScreen;
    UInt32 mIdleTicks = 0;
};

// Up to the key help on the status line.
constexpr const char* kExpectedTerminal = R"(  Apple   File   Edit   Test
 +[x]------------- Stat+-------------+----+
 |  Link [Setup] About |* Toggle  ^T |    |
 |                     |  Throw      |    |
 | Panel 2             |  Nobody     |    |
 | Off                 +-------------+    |
 | [#..............] 10                   |
 |                                        |
 | [ ON]  [*OFF]                          |
 |                                        |
 |                                        |
 |                                        |
 +----------------------------------------+










       ^C quit)";

TEST_F(ScreensTest, TheTerminalScreenInAPseudoTerminalShowsTheWindowDrivenByKeys) {
    PtyTerminal terminal;
    MakeApplication();
    app->SetScreen(std::make_unique<IdleQuitScreen>(terminal.Screen()));
    terminal.Type("2");       // the selector's second value
    terminal.Type("\t\t ");   // focus on OFF, press it
    terminal.Type("\x14");    // Ctrl+T: Toggle, the key equivalent of the Test menu's item
    terminal.TypeKey("kf10"); // the menus, then right to the Test menu
    for (int i = 0; i < 3; ++i)
        terminal.TypeKey("kcuf1");
    app->Run();
    EXPECT_TRUE(app->mainWindow->toggled);
    // The rest of the key help is the screen's own.
    const std::string text = terminal.Text();
    EXPECT_EQ(text.substr(0, std::string(kExpectedTerminal).size()), kExpectedTerminal) << text;
}

} // namespace
