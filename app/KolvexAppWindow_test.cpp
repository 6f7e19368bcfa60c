/*
 * The tests check KolvexAppWindow built from resources through AppTestBed. They cover which panel
 * is present after start-up, how InstallSamplePanel replaces or keeps the current panel, what
 * happens when the selector or host pane is missing or is only static text, that activation
 * registers the control classes again, and that destroying the window stops polling and changes
 * the dock badge.
 */
#include "app/KolvexAppWindow.h"

#include "app/testing/AppTestBed.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LPeriodical.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LStream.h"
#include "platform/powerplant/URegistrar.h"
#include "tools/resourcebuilder/PPobWriter.h"
#include "tools/resourcebuilder/PaneData.h"
#include "tools/resourcebuilder/ResourceFileWriter.h"
#include "tools/resourcebuilder/WindowData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using apptest::AppResourceOptions;
using apptest::AppTestBed;

// These are the root pane IDs of the link info and setup panels, compared with the ID of the
// current panel.
const PaneIDT kLinkInfoRoot = PaneIDT(FourCC("LNKP"));
const PaneIDT kSetupRoot = PaneIDT(FourCC("BUTP"));

// PHST is the view that holds the installed panel. The reference dynamic_cast throws std::bad_cast
// if that pane is not a view.
LView& Host(AppTestBed& ioBed) {
    return dynamic_cast<LView&>(ioBed.Pane("PHST"));
}

// The resource sets the selector to 3, the About panel, but start-up still installs the link info
// panel. It does one status read, listens to the selector and starts repeating.
TEST(KolvexAppWindowTest, AfterStartUpTheLinkInfoPanelIsInstalledWhateverTheSelectorSays) {
    AppTestBed bed;
    AppResourceOptions options;
    options.variant.mainWindow.selectorValue = 3;
    bed.UseResources(options);
    KolvexAppWindow& window = bed.BuildWindow();

    ASSERT_NE(window.GetCurrentPanel(), nullptr);
    EXPECT_EQ(window.GetCurrentPanel()->GetPaneID(), kLinkInfoRoot);
    EXPECT_EQ(Host(bed).GetSubPanes(), std::vector<LPane*>{window.GetCurrentPanel()});
    EXPECT_EQ(bed.Value("SMPT"), 3); // neither read nor set
    EXPECT_TRUE(dynamic_cast<LBroadcaster&>(bed.Pane("SMPT")).HasListener(&window));
    EXPECT_TRUE(window.IsRepeating());
    EXPECT_TRUE(window.IsAMGAWindow());
    EXPECT_EQ(bed.driver.StatusReads(), 1);
}

// Installing the same panel ID twice builds a new object. The host then holds only that new,
// visible copy.
TEST(KolvexAppWindowTest, InstallingAPanelReplacesTheOldOneWithAFreshCopy) {
    AppTestBed bed;
    KolvexAppWindow& window = bed.BuildWindow();
    window.InstallSamplePanel(kSetupPanelID);
    LView* first = window.GetCurrentPanel();
    window.InstallSamplePanel(kSetupPanelID);

    LView* second = window.GetCurrentPanel();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetPaneID(), kSetupRoot);
    EXPECT_EQ(Host(bed).GetSubPanes(), std::vector<LPane*>{second});
    EXPECT_TRUE(second->IsVisible());
}

// ID 2999 cannot be built, so InstallSamplePanel throws err_NilPointer. The previous panel stays
// current, visible and the only subpane of the host.
TEST(KolvexAppWindowTest, APanelThatCannotBeBuiltThrowsAndKeepsTheOldPanel) {
    AppTestBed bed;
    KolvexAppWindow& window = bed.BuildWindow();
    LView* before = window.GetCurrentPanel();
    try {
        window.InstallSamplePanel(2999);
        FAIL() << "no exception";
    } catch (const LException& error) {
        EXPECT_EQ(error.GetErrorCode(), err_NilPointer);
    }
    EXPECT_EQ(window.GetCurrentPanel(), before);
    EXPECT_EQ(Host(bed).GetSubPanes(), std::vector<LPane*>{before});
    EXPECT_TRUE(before->IsVisible());
}

// name becomes the suffix of the instantiated test name. Each row leaves out either the selector
// or the host pane.
struct MissingPaneRow {
    const char* name;
    bool withSelector;
    bool withHost;
};

class KolvexAppWindowMissingPaneTest : public ::testing::TestWithParam<MissingPaneRow> {};

// Without one of the two panes, neither start-up nor an explicit InstallSamplePanel builds a
// panel, yet the window keeps repeating. The dock shows badge 129, the same image shown after the
// window is destroyed.
TEST_P(KolvexAppWindowMissingPaneTest, WithoutSelectorOrHostNoPanelIsInstalledButPollsRun) {
    AppTestBed bed(false);
    AppResourceOptions options;
    options.variant.mainWindow.withSelector = GetParam().withSelector;
    options.variant.mainWindow.withHost = GetParam().withHost;
    bed.UseResources(options);
    KolvexAppWindow& window = bed.BuildWindow();

    EXPECT_EQ(window.GetCurrentPanel(), nullptr);
    window.InstallSamplePanel(kAboutPanelID);
    EXPECT_EQ(window.GetCurrentPanel(), nullptr);
    EXPECT_FALSE(bed.HasPane("LNKP"));
    EXPECT_FALSE(bed.HasPane("ABTP"));
    EXPECT_TRUE(window.IsRepeating());
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));
}

INSTANTIATE_TEST_SUITE_P(Rows, KolvexAppWindowMissingPaneTest,
                         ::testing::Values(MissingPaneRow{"NoSelector", false, true},
                                           MissingPaneRow{"NoHost", true, false}),
                         [](const auto& inRow) { return std::string(inRow.param.name); });

// A window 1500 whose selector and host are plain texts, on top of the resource chain for as
// long as it lives.
class TextPanesWindowResource {
public:
    // This writes a window 1500 of class KolvexAppWindow with two 100 by 16 LStaticText subpanes
    // that reuse the selector ID SMPT and the host ID PHST. The resource file is then opened for
    // reading.
    TextPanesWindowResource() {
        PPobWriter stream;
        stream.AddObject(KolvexAppWindow::class_ID,
                         WindowData(SWindowInfo{"Kolvex_Modem UTL", Rect{40, 40, 300, 500},
                                                windAttr_CloseBox | windAttr_ShowNew}));
        stream.BeginSubObjects();
        for (const PaneIDT paneID : {PaneIDT(FourCC("SMPT")), PaneIDT(FourCC("PHST"))}) {
            SPaneInfo info;
            info.paneID = paneID;
            info.width = 100;
            info.height = 16;
            stream.AddObject(LStaticText::class_ID, StaticTextData(info, "text"));
        }
        stream.EndSubObjects();
        ResourceFileWriter writer(mPath);
        writer.AddPPob(1500, stream.GetStream());
        writer.Close();
        mFile = OpenResFile(mPath.c_str(), fsRdPerm);
    }
    // The resource file is closed before it is deleted, so the chain no longer refers to it.
    ~TextPanesWindowResource() {
        CloseResFile(mFile);
        std::filesystem::remove(mPath);
    }

private:
    // The process ID in the file name keeps test processes that run at the same time from sharing
    // one file.
    std::string mPath = (std::filesystem::temp_directory_path() /
                         ("kolvex-textpanes-" + std::to_string(getpid()) + ".rsrc"))
                            .string();
    ResFileRefNum mFile = -1;
};

// Static text neither broadcasts nor is a view, so no listener is added and no panel is installed,
// but polling still starts.
TEST(KolvexAppWindowTest, ASelectorThatBroadcastsNothingOrAHostThatIsNoViewIsLeftAlone) {
    AppTestBed bed(false);
    bed.UseResources();
    TextPanesWindowResource window1500;
    KolvexAppWindow& window = bed.BuildWindow();

    EXPECT_EQ(window.GetCurrentPanel(), nullptr);
    EXPECT_FALSE(bed.HasPane("LNKP"));
    EXPECT_TRUE(window.IsRepeating());
    bed.Quit(); // while the window's resource file is still open
}

// Stands in for the static text class, so that a test sees whether the real one is back.
int sStandInBuilt = 0;
// It records that it was called and returns no object, so a creation that goes through it can be
// recognized.
LAttachable* BuildStandIn(LStream* /*inStream*/) {
    ++sStandInBuilt;
    return nullptr;
}

TEST(KolvexAppWindowTest, EveryActivationRegistersTheControlClassesAgain) {
    AppTestBed bed;
    KolvexAppWindow& window = bed.BuildWindow();
    LHandleStream empty(NewHandle(0));
    for (int activation = 1; activation <= 2; ++activation) {
        window.Deactivate();
        URegistrar::RegisterClass(LStaticText::class_ID, &BuildStandIn);
        window.Activate();
        sStandInBuilt = 0;
        // The real class reads its stream, which ends at once; the stand-in reads nothing.
        EXPECT_THROW(delete URegistrar::CreateObject(LStaticText::class_ID, &empty), LException);
        EXPECT_EQ(sStandInBuilt, 0) << "activation " << activation;
    }
}

// While the window lives the badge is 137. After Quit it is 129, no periodical is due, and
// advancing the clock by 120 and handing time to repeaters adds no status read.
TEST(KolvexAppWindowTest, DestroyingTheWindowStopsPollingAndDrawsTheNoModemBadge) {
    AppTestBed bed;
    bed.BuildWindow();
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(137));
    const int reads = bed.driver.StatusReads();

    bed.Quit();
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));
    EXPECT_EQ(LPeriodical::TicksUntilDue(0), std::nullopt);
    bed.clock.Advance(120);
    LPeriodical::DevoteTimeToRepeaters(EventRecord{});
    EXPECT_EQ(bed.driver.StatusReads(), reads);
}

} // namespace
