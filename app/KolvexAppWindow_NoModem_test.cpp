/*
 * Calls NoCardInitialize directly on a DisplayTestWindow panel and checks what it writes. The
 * checks cover the zero texts of shown items, bare captions on hidden rows, the driver and modem
 * lines of the about panel, and the reset of the data-rate baseline.
 */
#include "app/testing/DisplayTestWindow.h"

namespace {

using NoModemDisplayTest = DisplayTestWindow;

TEST_F(NoModemDisplayTest, ShownItemsGetTheirZeroTexts) {
    Build();
    window->NoCardInitialize(Panel());
    const struct {
        PaneIDT pane;
        const char* text;
    } rows[] = {
        {kTerminalIDPane, "\n"},         {kLinkStatusPane, "No Kolvex_Modem"},
        {kLinkSpeedDownPane, "DOWN:0"},  {kLinkSpeedUpPane, "UP:0"},
        {kFrameErrorRatePane, "0.00 %"}, {kSignalTextPane, "No Signal (0%)"},
        {kDataRateDownPane, "0"},        {kDataRateUpPane, "0"},
        {kTotalByteDownPane, "0"},       {kTotalByteUpPane, "0"},
    };
    // Each shown item's pane is enabled as well as written.
    for (const auto& row : rows) {
        EXPECT_EQ(Text(row.pane), row.text) << PaneName(row.pane);
        EXPECT_TRUE(Enabled(row.pane)) << PaneName(row.pane);
    }
    EXPECT_EQ(Value(kSignalBarPane), 0);
}

TEST_F(NoModemDisplayTest, HiddenItemsAreBlankedAndOtherFlagsLeaveTheirRowAlone) {
    Build();
    Point_LinkSpeed = 0;
    // A flag of 2 is neither shown nor hidden, so the frame-error-rate pane keeps its text, value
    // and enabled state.
    Point_FrameErrorRate = 2;
    Put(kFrameErrorRatePane, "kept");

    window->NoCardInitialize(Panel());

    // Hidden link speed keeps only its captions, and its row is disabled.
    EXPECT_EQ(Text(kLinkSpeedDownPane), "DOWN:");
    EXPECT_EQ(Text(kLinkSpeedUpPane), "UP:");
    for (PaneIDT pane : kLinkSpeedRow)
        EXPECT_FALSE(Enabled(pane)) << PaneName(pane);
    EXPECT_EQ(State(kFrameErrorRatePane), (PaneState{"kept", 0, true}));
    EXPECT_EQ(Text(kSignalTextPane), "No Signal (0%)");
}

TEST_F(NoModemDisplayTest, AboutPanelLosesTheDriverAndModemDataOnly) {
    Build();
    window->InstallSamplePanel(kAboutPanelID);
    window->AboutPanelDataSetup(Panel());
    const PaneIDT utilityVersion = PaneIDT(FourCC("UVER"));
    const PaneIDT utilityDate = PaneIDT(FourCC("UDAT"));
    // Snapshot of the utility's own version and date, which the no-modem state must leave
    // unchanged.
    const std::vector<PaneState> utilityBefore = States({utilityVersion, utilityDate});

    window->NoCardInitialize(Panel());

    for (PaneIDT pane : {kDriverVersionPane, kModemVersionPane, kDriverDatePane, kModemDatePane})
        EXPECT_EQ(Text(pane), "\n") << PaneName(pane);
    EXPECT_EQ(States({utilityVersion, utilityDate}), utilityBefore);
}

// After the modem was missing, the first shown data rate takes a new baseline instead of
// counting the bytes across the gap: whatever the row's flag, and with or without a panel.
TEST_F(NoModemDisplayTest, TheDataRateBaselineIsClearedWhateverTheFlagAndPanel) {
    Build();
    const struct {
        SInt32 flag;
        bool withPanel;
    } rows[] = {{1, true}, {0, true}, {2, true}, {1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE("flag " + std::to_string(row.flag) + (row.withPanel ? "" : ", no panel"));
        Point_CurrentDataRate = row.flag;
        window->NoCardInitialize(row.withPanel ? Panel() : nullptr);

        // The item is shown from here on, so the two reads below are displayed.
        Point_CurrentDataRate = 1;
        Status().byteCountDown += 1024000;
        Status().byteCountUp += 1024000;
        // The first read after the gap only takes the baseline, so 1024000 new bytes show as 0.
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), "0");
        EXPECT_EQ(Text(kDataRateUpPane), "0");

        Status().byteCountDown += 1024;
        Status().byteCountUp += 2048;
        // Measured against that baseline, 1024 and 2048 new bytes show as 8 and 16.
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), "8");
        EXPECT_EQ(Text(kDataRateUpPane), "16");
    }
}

} // namespace
