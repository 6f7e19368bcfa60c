#include "app/KolvexAppWindow.h"

#include "app/testing/AppTestBed.h"
#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverMethods.h"
#include "platform/powerplant/TRegistrar.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::AppTestBed;
using apptest::CurrentLiveObjects;
using apptest::FakeKolvexDriver;
using Steps = std::vector<std::string>;

// The window with every operation that a poll calls noted, together with the panel it was
// given; the real operations still run.
class PollSpyWindow : public KolvexAppWindow {
public:
    using KolvexAppWindow::KolvexAppWindow;

    static inline Steps sSteps;
    static inline std::vector<LPane*> sPanels;
    // When set, the level the signal display reports in place of its own.
    static inline std::optional<SignalLevel> sLevel;

    void NoCardInitialize(LPane* inPanel) override {
        Note("NoCard", inPanel);
        KolvexAppWindow::NoCardInitialize(inPanel);
    }
    void DriverDataChanging_MacAddress(LPane* inPanel) override {
        Note("MacAddress", inPanel);
        KolvexAppWindow::DriverDataChanging_MacAddress(inPanel);
    }
    void DriverDataChanging_LinkStatus(LPane* inPanel) override {
        Note("LinkStatus", inPanel);
        KolvexAppWindow::DriverDataChanging_LinkStatus(inPanel);
    }
    void DriverDataChanging_LinkSpeed(LPane* inPanel) override {
        Note("LinkSpeed", inPanel);
        KolvexAppWindow::DriverDataChanging_LinkSpeed(inPanel);
    }
    void DriverDataChanging_FrameErrorRate(LPane* inPanel) override {
        Note("FrameErrorRate", inPanel);
        KolvexAppWindow::DriverDataChanging_FrameErrorRate(inPanel);
    }
    SignalLevel DriverDataChanging_SignalStrength(LPane* inPanel) override {
        Note("SignalStrength", inPanel);
        const SignalLevel level = KolvexAppWindow::DriverDataChanging_SignalStrength(inPanel);
        return sLevel.value_or(level);
    }
    void DriverDataChanging_CurrentDataRate(LPane* inPanel) override {
        Note("CurrentDataRate", inPanel);
        KolvexAppWindow::DriverDataChanging_CurrentDataRate(inPanel);
    }
    void DriverDataChanging_TotalByte(LPane* inPanel) override {
        Note("TotalByte", inPanel);
        KolvexAppWindow::DriverDataChanging_TotalByte(inPanel);
    }
    void AboutPanelDataSetup(LPane* inPanel) override {
        Note("AboutPanelDataSetup", inPanel);
        KolvexAppWindow::AboutPanelDataSetup(inPanel);
    }
    void drawTileBadge_KOLVEX(int inPictID, int inMaskID) override {
        sSteps.push_back("Badge " + std::to_string(inPictID) + "/" + std::to_string(inMaskID));
        KolvexAppWindow::drawTileBadge_KOLVEX(inPictID, inMaskID);
    }

private:
    static void Note(const char* inStep, LPane* inPanel) {
        sSteps.push_back(inStep);
        sPanels.push_back(inPanel);
    }
};

class KolvexAppWindowPollTest : public ::testing::Test {
protected:
    KolvexAppWindowPollTest() {
        PollSpyWindow::sSteps.clear();
        PollSpyWindow::sPanels.clear();
        PollSpyWindow::sLevel.reset();
    }

    PollSpyWindow& Build() {
        auto& window = dynamic_cast<PollSpyWindow&>(
            bed.BuildWindow([] { TRegistrar<PollSpyWindow>::Register(); }));
        PollSpyWindow::sSteps.clear();
        PollSpyWindow::sPanels.clear();
        return window;
    }
    // One poll, through the deadline.
    Steps PollOnce(KolvexAppWindow& ioWindow) {
        PollSpyWindow::sSteps.clear();
        bed.clock.Advance(61);
        ioWindow.SpendTime(EventRecord{});
        return PollSpyWindow::sSteps;
    }

    AppTestBed bed;
};

const Steps kSuccessSteps = {"MacAddress",     "LinkStatus",          "LinkSpeed",
                             "FrameErrorRate", "SignalStrength",      "CurrentDataRate",
                             "TotalByte",      "AboutPanelDataSetup", "Badge 137/138"};
const Steps kFailureSteps = {"NoCard", "Badge 129/130"};

TEST_F(KolvexAppWindowPollTest, ASuccessfulPollRunsEveryDisplayInOrderOnTheInstalledPanel) {
    PollSpyWindow& window = Build();
    EXPECT_EQ(PollOnce(window), kSuccessSteps);
    EXPECT_EQ(PollSpyWindow::sPanels,
              std::vector<LPane*>(kSuccessSteps.size() - 1, window.GetCurrentPanel()));
    EXPECT_EQ(AboutNoCardDisplay, 0);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(137));
}

struct FailureRow {
    const char* name;
    std::function<void(FakeKolvexDriver&)> breakDriver;
};

class KolvexAppWindowPollFailureTest : public KolvexAppWindowPollTest,
                                       public ::testing::WithParamInterface<FailureRow> {};

// Every failure, whatever its result code or out-status, shows the no-modem state.
TEST_P(KolvexAppWindowPollFailureTest, AFailedPollShowsTheNoModemStateAndAsksForTheSettings) {
    PollSpyWindow& window = Build();
    ASSERT_EQ(AboutNoCardDisplay, 0);
    GetParam().breakDriver(bed.driver);

    EXPECT_EQ(PollOnce(window), kFailureSteps);
    EXPECT_EQ(PollSpyWindow::sPanels, std::vector<LPane*>{window.GetCurrentPanel()});
    EXPECT_EQ(AboutNoCardDisplay, 1);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));

    // The next poll tries again, and a modem that is back is shown again.
    bed.driver.Reset(true);
    EXPECT_EQ(PollOnce(window), kSuccessSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KolvexAppWindowPollFailureTest,
    ::testing::Values(
        FailureRow{"NoDriver", [](FakeKolvexDriver& ioDriver) { ioDriver.Reset(false); }},
        FailureRow{"OpenFails", [](FakeKolvexDriver& ioDriver) { ioDriver.Registry().FailOpen(); }},
        // A read that fails on the open connection sets the out-status as well.
        FailureRow{
            "ReadFails",
            [](FakeKolvexDriver& ioDriver) { ioDriver.Registry().FailMethod(MethodReadTraffic); }}),
    [](const auto& inRow) { return std::string(inRow.param.name); });

TEST_F(KolvexAppWindowPollTest, EachSignalLevelDrawsItsOwnPicturePair) {
    const std::pair<SignalLevel, const char*> rows[] = {
        {0, "Badge 131/132"}, {1, "Badge 133/134"}, {2, "Badge 135/136"},
        {3, "Badge 137/138"}, {4, "Badge 139/140"},
    };
    PollSpyWindow& window = Build();
    for (const auto& [level, badge] : rows) {
        PollSpyWindow::sLevel = level;
        EXPECT_EQ(PollOnce(window).back(), badge) << "level " << level;
        EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(ResIDT(131 + 2 * level)))
            << "level " << level;
    }
}

TEST_F(KolvexAppWindowPollTest, TheBadgeFollowsTheSignalAlsoWhileTheSignalItemIsHidden) {
    PollSpyWindow& window = Build();
    Point_SignalStrength = 0;
    window.SetupLinkInfoPanelDisableEnable(window.GetCurrentPanel());
    bed.driver.records.link.signalStrength = 60;
    bed.driver.Serve();
    EXPECT_EQ(PollOnce(window).back(), "Badge 137/138");
}

TEST_F(KolvexAppWindowPollTest, SpendTimePollsOnlyOnceTheTickCountHasPassedTheDeadline) {
    // The first poll, inside the window's creation at tick 1000, sets the deadline to 1000.
    const struct {
        UInt32 tick;
        int reads;
    } rows[] = {
        {1000, 1}, // equal: no poll
        {1001, 2}, // one tick later: a poll that ends at 1001, next deadline 1061
        {1061, 2}, {1062, 3}, {1100, 3}, {1122, 3}, {1123, 4},
    };
    KolvexAppWindow& window = bed.BuildWindow();
    ASSERT_EQ(bed.driver.StatusReads(), 1);
    for (const auto& row : rows) {
        bed.clock.Set(row.tick);
        window.SpendTime(EventRecord{});
        EXPECT_EQ(bed.driver.StatusReads(), row.reads) << "tick " << row.tick;
    }
}

struct WrapRow {
    UInt32 tick;
    int reads;
};

struct WrapSeries {
    const char* name;
    UInt32 built; // the tick of the window's first poll, which is also the first deadline
    std::vector<WrapRow> rows;
};

class KolvexAppWindowPollWrapTest : public KolvexAppWindowPollTest,
                                    public ::testing::WithParamInterface<WrapSeries> {};

// Across the wrap of the 32-bit tick count a deadline is passed exactly as anywhere else.
TEST_P(KolvexAppWindowPollWrapTest, SpendTimeKeepsItsCadenceAcrossTheWrap) {
    bed.clock.Set(GetParam().built);
    KolvexAppWindow& window = bed.BuildWindow();
    ASSERT_EQ(bed.driver.StatusReads(), 1);
    for (const WrapRow& row : GetParam().rows) {
        bed.clock.Set(row.tick);
        window.SpendTime(EventRecord{});
        EXPECT_EQ(bed.driver.StatusReads(), row.reads) << "tick " << std::hex << row.tick;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, KolvexAppWindowPollWrapTest,
    ::testing::Values(
        // A deadline that wraps (set in the last 60 ticks) waits its 61 ticks, also on passes
        // at one frozen tick.
        WrapSeries{"DeadlineWraps",
                   0xFFFFFF90,
                   {{0xFFFFFF91, 2}, // next deadline 0xFFFFFFCD
                    {0xFFFFFFCD, 2},
                    {0xFFFFFFD0, 3}, // next deadline 0x0000000C
                    {0xFFFFFFD0, 3},
                    {0xFFFFFFFF, 3},
                    {0x00000000, 3},
                    {0x0000000C, 3},
                    {0x0000000D, 4}}},
        // A deadline just before the wrap is passed by a tick count just after it.
        WrapSeries{"TickCountWraps",
                   0xFFFFFF80,
                   {{0xFFFFFF81, 2}, // next deadline 0xFFFFFFBD
                    {0xFFFFFFC2, 3}, // next deadline 0xFFFFFFFE
                    {0xFFFFFFFE, 3},
                    {0x00000003, 4}, // next deadline 0x0000003F
                    {0x0000003F, 4},
                    {0x00000040, 5}}}),
    [](const auto& inRow) { return std::string(inRow.param.name); });

// The whole loop (its wait, the headless clock and the window) polls as often in a run that
// crosses the wrap as in one that does not.
TEST(KolvexAppPollLoopTest, ARunAcrossTheWrapPollsAsOftenAsAnyOther) {
    auto readsInRunFrom = [](UInt32 inStart) {
        AppTestBed bed;
        bed.clock.Set(inStart);
        bed.Launch();
        bed.Run("ticks 1200\n");
        return bed.driver.StatusReads();
    };
    const int away = readsInRunFrom(1000);
    EXPECT_GE(away, 1200 / 66);
    EXPECT_EQ(readsInRunFrom(0xFFFFFFFF - 599), away);
}

// A screen on which nothing happens: each wait lasts its whole timeout on the test bed's clock,
// and the run ends after a number of them.
class IdleScreen : public Screen {
public:
    IdleScreen(VirtualTickClock& inClock, std::size_t inWaits) : mClock(inClock), mWaits(inWaits) {}
    void Present(const DisplayState&) override {}
    void PrintSnapshot(const DisplayState&, UInt32) override {}
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> inTimeout) override {
        if (timeouts.size() == mWaits) return ScreenEvent{.kind = ScreenEvent::Kind::Quit};
        timeouts.push_back(inTimeout);
        if (inTimeout) mClock.Advance(*inTimeout);
        return std::nullopt;
    }

    std::vector<std::optional<UInt32>> timeouts;

private:
    VirtualTickClock& mClock;
    std::size_t mWaits;
};

TEST(KolvexAppPollLoopTest, AnIdleLoopWakesOnlyWhenAPollIsDue) {
    AppTestBed bed;
    bed.Launch(); // the first poll at tick 1000 sets the deadline to 1000
    auto screen = std::make_unique<IdleScreen>(bed.clock, 5);
    const IdleScreen& idle = *screen;
    bed.App().SetScreen(std::move(screen));
    bed.App().Run();
    // One tick until the first tick count past the deadline, then 61 from the end of each poll.
    const std::vector<std::optional<UInt32>> expected = {1, 61, 61, 61, 61};
    EXPECT_EQ(idle.timeouts, expected);
    EXPECT_EQ(bed.driver.StatusReads(), 1 + 5);
}

TEST_F(KolvexAppWindowPollTest, ChoosingTheLinkInfoPanelPollsAtOnceAndLeavesTheDeadline) {
    KolvexAppWindow& window = bed.BuildWindow();
    bed.clock.Set(1001);
    window.SpendTime(EventRecord{}); // deadline 1061
    bed.clock.Set(1030);
    window.LinkInfoPanelDataChange();
    EXPECT_EQ(bed.driver.StatusReads(), 3);

    bed.clock.Set(1061);
    window.SpendTime(EventRecord{});
    EXPECT_EQ(bed.driver.StatusReads(), 3);
    bed.clock.Set(1062);
    window.SpendTime(EventRecord{});
    EXPECT_EQ(bed.driver.StatusReads(), 4);
}

TEST_F(KolvexAppWindowPollTest, APollOnTheSetupPanelChangesNoPaneButRedrawsTheBadge) {
    KolvexAppWindow& window = bed.BuildWindow();
    window.InstallSamplePanel(kSetupPanelID);
    LView* panel = window.GetCurrentPanel();
    auto values = [panel] {
        std::vector<std::pair<std::string, SInt32>> shown;
        for (LPane* pane : panel->GetSubPanes()) {
            Str255 text;
            shown.emplace_back(PascalStringView(pane->GetDescriptor(text)), pane->GetValue());
        }
        return shown;
    };
    const auto before = values();
    bed.driver.Reset(false);
    bed.clock.Advance(61);
    window.SpendTime(EventRecord{});
    EXPECT_EQ(values(), before);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(129));
}

TEST_F(KolvexAppWindowPollTest, PollsLeaveNothingAlive) {
    KolvexAppWindow& window = bed.BuildWindow();
    const auto before = CurrentLiveObjects();
    for (bool present : {true, false, true}) {
        bed.driver.Reset(present);
        for (int poll = 0; poll < 3; ++poll) {
            bed.clock.Advance(61);
            window.SpendTime(EventRecord{});
        }
        EXPECT_EQ(CurrentLiveObjects(), before) << (present ? "with" : "without") << " a modem";
    }
}

} // namespace
