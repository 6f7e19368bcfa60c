/*
 * Tests the application's event loop end to end through a headless screen that reads a script from
 * a pipe and writes its snapshots to a string stream. RunScript follows an application's own
 * order: screen first, then the application and its status window, then the screen handed over, an
 * optional hook, and Run. Each test then checks what the run left behind: the window's record of
 * obeyed commands and polls, the menu items' state, the Apple Events the application received, or
 * the printed output.
 */
#include "platform/powerplant/LApplication.h"

#include "platform/powerplant/LMenuBar.h"
#include "platform/powerplant/testing/TestApplication.h"
#include "platform/windowserver/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace {

using namespace pptest;

// A headless screen that reads the script from a pipe.
std::unique_ptr<HeadlessScreen> ScriptScreen(const std::string& inScript, std::ostream& ioOut) {
    // The whole script goes into the pipe before the screen exists, so the screen reads it as from
    // any file descriptor.
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const ssize_t written = write(fds[1], inScript.data(), inScript.size());
    // Closing the write end lets the reader see end of input after the last line of the script.
    close(fds[1]);
    if (written != ssize_t(inScript.size())) throw std::runtime_error("script too long");
    return std::make_unique<HeadlessScreen>(fds[0], ioOut);
}

class LApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    void TearDown() override { app.reset(); }

    // Like an application: the screen is there first, the constructor builds the window,
    // then Run. inBeforeRun runs with the screen in place (to raise a signal, say).
    void RunScript(const std::string& inScript, ResIDT inWindowID = kStatusWindowID,
                   void (*inBeforeRun)() = nullptr) {
        auto screen = ScriptScreen(inScript, out);
        // Taken before the window is built, since the poll-timing test expects the first poll at
        // exactly this tick.
        startTicks = TickCount();
        app = std::make_unique<TestApplication>();
        // dynamic_cast gives nullptr if the resource built some other class, which the assertion
        // below catches.
        app->mainWindow = dynamic_cast<StatusWindow*>(LWindow::CreateWindow(inWindowID, app.get()));
        ASSERT_NE(app->mainWindow, nullptr);
        app->SetScreen(std::move(screen));
        // The hook runs with the screen in place and before Run, so a signal it raises comes
        // before the loop's first event.
        if (inBeforeRun != nullptr) inBeforeRun();
        app->Run();
    }
    StatusWindow& Window() { return *app->mainWindow; }
    // The pane must exist in the window, as FindPaneByID's result is used without a check.
    SInt32 ValueOf(const char (&inPaneID)[5]) {
        return Window().FindPaneByID(PaneIDT(FourCC(inPaneID)))->GetValue();
    }
    // FindMenuItem sets index; the command must have an item in the current menu bar for the index
    // to be valid.
    const LMenu::Item& MenuItem(CommandT inCommand) {
        int index = -1;
        LMenu* menu = LMenuBar::GetCurrentMenuBar()->FindMenuItem(inCommand, index);
        return menu->GetItems()[size_t(index)];
    }

    ScopedTestResources resources;
    std::ostringstream out;
    std::unique_ptr<TestApplication> app;
    UInt32 startTicks = 0;
};

TEST_F(LApplicationTest, MenuCommandsReachTheWindowOnlyWhileItIsTheTarget) {
    RunScript("command TOGL\n"
              "close\n"
              "command TOGL\n" // the window is hidden: disabled, not obeyed
              "reopen\n"
              "command TOGL\n");
    // Toggle reaches the window only while it is shown, and two toggles cancel out, so toggled
    // ends false. The Apple Events are open, reopen, and quit.
    EXPECT_EQ(Window().obeyed, (std::vector<CommandT>{cmd_Toggle, cmd_Close, cmd_Toggle}));
    EXPECT_FALSE(Window().toggled);
    EXPECT_TRUE(MenuItem(cmd_Toggle).enabled);
    EXPECT_EQ(app->appleEvents, (std::vector<SInt32>{ae_OpenApp, ae_ReopenApp, ae_Quit}));
}

TEST_F(LApplicationTest, ACommandThatNobodyHandlesIsDisabledAndLosesItsMark) {
    RunScript("command NONE\ncommand 11\n");
    // Nobody in the chain handles cmd_Nobody, so it stays disabled with no mark; Undo is disabled
    // and takes its text from the STRx resource.
    EXPECT_FALSE(MenuItem(cmd_Nobody).enabled);
    EXPECT_EQ(MenuItem(cmd_Nobody).mark, 0);
    EXPECT_FALSE(MenuItem(cmd_Undo).enabled);
    EXPECT_EQ(MenuItem(cmd_Undo).text, "Can't Undo");
}

struct StatusRow {
    const char* name;
    CommandT command;
    bool enabled;
};

// Runs without Run or a screen. Preferences is obeyed by the application but not enabled by it, so
// it is expected disabled; of the synthetic commands, only Apple-menu items are enabled.
TEST(LApplicationStatusTest, TheApplicationEnablesOnlyItsOwnCommands) {
    const StatusRow rows[] = {
        {"About", cmd_About, true},
        {"Quit", cmd_Quit, true},
        {"Undo", cmd_Undo, false},
        {"Preferences", cmd_Preferences, false},
        {"an item of the Apple menu", LCommander::SyntheticCommandForMenu(MENU_Apple, 3), true},
        {"an item of another menu", LCommander::SyntheticCommandForMenu(129, 3), false},
        {"a window's command", cmd_Toggle, false},
    };
    LApplication app;
    for (const StatusRow& row : rows) {
        // Starting at the opposite of the expected value shows that the status was actually
        // written, not left as it was.
        Boolean enabled = !row.enabled;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name = {0};
        app.ProcessCommandStatus(row.command, enabled, usesMark, mark, name);
        EXPECT_EQ(bool(enabled), row.enabled) << row.name;
        EXPECT_EQ(mark, 0) << row.name;
    }
}

struct QuitRow {
    const char* name;
    const char* script;
    void (*beforeRun)();
};

// Lets gtest name a failing row by its name instead of printing its bytes.
void PrintTo(const QuitRow& inRow, std::ostream* ioOut) {
    *ioOut << inRow.name;
}

class LApplicationQuitTest : public LApplicationTest,
                             public ::testing::WithParamInterface<QuitRow> {};

// Each script has a snapshot after its quit; empty output shows the loop stopped before handling
// it.
TEST_P(LApplicationQuitTest, QuitEndsRunBeforeTheNextEvent) {
    RunScript(GetParam().script, kStatusWindowID, GetParam().beforeRun);
    EXPECT_EQ(app->GetState(), programState_Quitting);
    EXPECT_EQ(out.str(), ""); // the snapshot after the quit never ran
    EXPECT_EQ(app->appleEvents.back(), ae_Quit);
    EXPECT_NE(app->mainWindow, nullptr); // the window lives until the application goes
}

// The row name becomes the test-name suffix, so each must be a valid identifier and distinct.
INSTANTIATE_TEST_SUITE_P(
    Rows, LApplicationQuitTest,
    ::testing::Values(QuitRow{"command", "command 10\nsnapshot\n", nullptr},
                      QuitRow{"event", "quit\nsnapshot\n", nullptr},
                      QuitRow{"sigterm", "snapshot\n", [] { std::raise(SIGTERM); }},
                      QuitRow{"sigint", "snapshot\n", [] { std::raise(SIGINT); }},
                      QuitRow{"sighup", "snapshot\n", [] { std::raise(SIGHUP); }}),
    [](const ::testing::TestParamInfo<QuitRow>& inInfo) { return std::string(inInfo.param.name); });

TEST_F(LApplicationTest, Sigusr1ReopensAHiddenWindow) {
    // The window starts hidden and the script is empty, so only the signal can show and activate
    // it.
    RunScript("", kHiddenStatusWindowID, [] { std::raise(SIGUSR1); });
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_TRUE(Window().IsActive());
}

TEST_F(LApplicationTest, AnExceptionWhileAnEventIsHandledIsDroppedAndTheLoopGoesOn) {
    // THRW throws inside the command handler; the loop records its text and still handles the next
    // command.
    RunScript("command THRW\ncommand TOGL\n");
    EXPECT_TRUE(Window().toggled);
    EXPECT_NE(app->GetLastExceptionText().find("thrown by a command handler"), std::string::npos);
}

TEST(LApplicationSetupTest, AFailureWhileSettingUpEndsRunAtOnce) {
    // Without the menu bar, setup fails inside Run, which then returns before sending the
    // open-application event.
    ScopedTestResources withoutMenuBar(false);
    std::ostringstream out;
    TestApplication app;
    app.SetScreen(ScriptScreen("command 1\n", out));
    app.Run();
    EXPECT_TRUE(app.appleEvents.empty());
    EXPECT_NE(app.GetLastExceptionText().find("MBAR 128"), std::string::npos);
}

TEST_F(LApplicationTest, AOnceASecondRepeaterPollsSoonAfterEachDeadline) {
    RunScript("ticks 600\n");
    const std::vector<UInt32>& ticks = Window().pollTicks;
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_EQ(ticks.front(), startTicks); // the first poll while the window is built
    // Each gap must be at least the poll period and at most that plus LPeriodical's kLookTicks of
    // slack.
    for (size_t i = 1; i < ticks.size(); ++i) {
        const UInt32 gap = ticks[i] - ticks[i - 1];
        EXPECT_GE(gap, StatusWindow::kPollTicks) << "poll " << i;
        EXPECT_LE(gap, StatusWindow::kPollTicks + LPeriodical::kLookTicks) << "poll " << i;
    }
}

TEST_F(LApplicationTest, AboutShowsTheAlertUntilTheNextActionDismissesIt) {
    // The alert is modal, so the first click only dismisses it: OFF1 is pressed once in all, and
    // the snapshot between the clicks still shows it at 0.
    RunScript("command 1\n"
              "click OFF1\n" // dismisses the alert only
              "snapshot\n"
              "click OFF1\n");
    EXPECT_NE(out.str().find("Status utility 1.0"), std::string::npos);
    EXPECT_EQ(ValueOf("OFF1"), 1);
    EXPECT_EQ(ValueOf("ONB1"), 0);
    EXPECT_NE(out.str().find("OFF1 LBevelButton \"OFF\" value 0"), std::string::npos) << out.str();
}

} // namespace
