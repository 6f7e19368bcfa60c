/*
 * Tests the application's launch, reopen, quit and command-status behaviour through an AppTestBed.
 * The bed launches the application, drives its loop with text scripts such as "ticks 61", "reopen"
 * or "close", and exposes the main window, the fake driver's status-read count and the Dock tile.
 * Launch tests check what the window and panel show before any loop runs, that a hidden window
 * keeps polling, and that start-up without window resource 1500 throws and leaves no window. Quit
 * tests run once per script row, and a status test walks a table of commands through
 * FindCommandStatus.
 */
#include "app/KolvexApp.h"

#include "app/KolvexAppWindow.h"
#include "app/testing/AppTestBed.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "platform/carbon/Resources.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LPeriodical.h"
#include "platform/powerplant/UScreenState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using apptest::AppResourceOptions;
using apptest::AppTestBed;

// True when any pane of the window's display snapshot, as UScreenState builds it, carries exactly
// the given text, so what a window shows is checked without a screen.
bool ShowsText(const LWindow& inWindow, const std::string& inText) {
    const DisplayWindow shown = UScreenState::MakeDisplayWindow(inWindow);
    return std::any_of(shown.panes.begin(), shown.panes.end(),
                       [&](const DisplayPane& inPane) { return inPane.text == inText; });
}

TEST(KolvexAppLaunchTest, WithoutAModemTheWindowShowsTheNoModemStateBeforeTheLoop) {
    AppTestBed bed(false);
    KolvexApp& app = bed.Launch();

    KolvexAppWindow& window = bed.Window();
    EXPECT_EQ(app.GetMainWindow(), &window);
    EXPECT_EQ(app.GetState(), programState_StartingUp);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(window.IsAMGAWindow());
    EXPECT_TRUE(window.IsRepeating());
    ASSERT_NE(window.GetCurrentPanel(), nullptr);
    EXPECT_EQ(window.GetCurrentPanel()->GetPaneID(), PaneIDT(FourCC("LNKP")));
    // The no-modem state shows in three places: the panel text, the AboutNoCardDisplay flag set to
    // 1, and badge 129 on the Dock tile, the same badge the quit test expects once the window is
    // gone.
    EXPECT_TRUE(ShowsText(window, "No Kolvex_Modem"));
    EXPECT_EQ(AboutNoCardDisplay, 1);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));
}

TEST(KolvexAppLaunchTest, AWindowNotShownOnCreationStaysHiddenAndPollingUntilReopen) {
    AppTestBed bed;
    AppResourceOptions options;
    options.variant.mainWindow.showOnCreation = false;
    bed.UseResources(options);
    bed.Launch();
    EXPECT_FALSE(bed.Window().IsVisible());

    // Two 61-tick steps with at least 3 status reads show that the driver is still polled while
    // the window stays hidden.
    bed.Run("ticks 61\nticks 61\n");
    EXPECT_FALSE(bed.Window().IsVisible());
    EXPECT_GE(bed.driver.StatusReads(), 3);

    bed.Run("reopen\n");
    EXPECT_TRUE(bed.Window().IsVisible());
    EXPECT_TRUE(bed.Window().IsActive());
}

TEST(KolvexAppLaunchTest, ReopenAfterCloseShowsTheLinkInfoPanelAgain) {
    AppTestBed bed;
    bed.Launch();
    // Selecting value 2 of SMPT leaves the link-info panel, so the reopen below must bring LNKP
    // back rather than keep the last panel.
    bed.Run("select SMPT 2\nclose\n");
    EXPECT_FALSE(bed.Window().IsVisible());

    bed.Run("reopen\n");
    EXPECT_TRUE(bed.Window().IsVisible());
    EXPECT_EQ(bed.Window().GetCurrentPanel()->GetPaneID(), PaneIDT(FourCC("LNKP")));
}

TEST(KolvexAppLaunchTest, AWindowDeletedBehindTheApplicationsBackIsNotReopened) {
    AppTestBed bed;
    KolvexApp& app = bed.Launch();
    // As a scripted close request does: the framework deletes the window itself.
    delete &bed.Window();
    // The application's main-window pointer goes to null with the deletion, and a later reopen
    // builds no new window.
    EXPECT_EQ(app.GetMainWindow(), nullptr);

    bed.Run("reopen\n");
    EXPECT_EQ(app.GetMainWindow(), nullptr);
}

TEST(KolvexAppLaunchTest, WithoutWindowResource1500StartUpFailsWithNilP) {
    AppTestBed bed;
    // The second part of the options names PPob 1500; Launch must throw err_NilPointer, and the
    // window list must be empty afterwards.
    bed.UseResources({{}, {{FourCC("PPob"), 1500}}});
    try {
        bed.Launch();
        FAIL() << "the application started without its window";
    } catch (const LException& error) {
        EXPECT_EQ(error.GetErrorCode(), err_NilPointer);
    }
    EXPECT_TRUE(LWindow::GetWindowList().empty());
}

struct QuitRow {
    const char* name;
    const char* script;
};

class KolvexAppQuitTest : public ::testing::TestWithParam<QuitRow> {};

TEST_P(KolvexAppQuitTest, QuitEndsRunAndTheWindowsDestructionDrawsTheNoModemBadge) {
    AppTestBed bed;
    KolvexApp& app = bed.Launch();
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(137));

    bed.Run(GetParam().script);
    EXPECT_EQ(app.GetState(), programState_Quitting);
    // The window lives on until the application goes.
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(137));
    // Badge 137 stays while the window lives, even after the quit script; only bed.Quit draws 129.
    // After it, no periodical is due and the read count taken here must not grow.
    const int reads = bed.driver.StatusReads();

    bed.Quit();
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));
    EXPECT_EQ(LPeriodical::TicksUntilDue(0), std::nullopt);
    EXPECT_EQ(bed.driver.StatusReads(), reads);
}

// Both rows end with "ticks 120" so the loop runs on after the request; the last lambda names each
// instance after its row.
INSTANTIATE_TEST_SUITE_P(Rows, KolvexAppQuitTest,
                         ::testing::Values(QuitRow{"command", "command 10\nticks 120\n"},
                                           QuitRow{"event", "quit\nticks 120\n"}),
                         [](const auto& inRow) { return std::string(inRow.param.name); });

struct StatusRow {
    const char* name;
    CommandT command;
    bool enabled;
};

TEST(KolvexAppStatusTest, TheApplicationEnablesAboutAndQuitAndNothingElseWithoutAMark) {
    const StatusRow rows[] = {
        {"About", cmd_About, true},
        {"Quit", cmd_Quit, true},
        {"Undo", cmd_Undo, false},
        {"the command that builds the window", KolvexApp::cmd_ShowKolvexWindow, false},
        {"a window's command while the window is no target", CommandT(FourCC("MUSS")), false},
    };
    AppTestBed bed;
    KolvexApp& app = bed.Launch();
    for (const StatusRow& row : rows) {
        // Answers left over from an earlier item must not show.
        Boolean enabled = !row.enabled;
        Boolean usesMark = true;
        // The preset mark of 18 and usesMark of true make a zero mark and a cleared usesMark prove
        // the call wrote them.
        UInt16 mark = 18;
        Str255 name = {4, 'U', 'n', 'd', 'o'};
        app.FindCommandStatus(row.command, enabled, usesMark, mark, name);
        EXPECT_EQ(bool(enabled), row.enabled) << row.name;
        if (row.enabled) {
            EXPECT_FALSE(usesMark) << row.name;
        }
        EXPECT_EQ(mark, 0) << row.name;
        // For Undo the returned name must equal string 1 of list 151, read through GetIndString.
        if (row.command == cmd_Undo) {
            Str255 undoText;
            GetIndString(undoText, 151, 1);
            EXPECT_EQ(PascalStringView(name), PascalStringView(undoText));
        }
    }
}

} // namespace
