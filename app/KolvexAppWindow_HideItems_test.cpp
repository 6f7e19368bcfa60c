/*
 * Tests the hide operations on a built link-info panel. Fill sets every value pane to "kept", the
 * bar to 50, and enables all row panes. The tests check that a flag of 0 disables exactly the
 * item's own row and blanks its values. They check that any other flag, or a null panel, leaves
 * every row pane's state unchanged. They also check that DataNullSetting blanks only its
 * selector's panes and disables none, and that a missing pane or a bar of another class does not
 * stop the rest of the row.
 */
#include "app/PaneWriter.h"
#include "app/testing/DisplayTestWindow.h"

#include <set>

namespace {

class HideItemsTest : public DisplayTestWindow {
protected:
    // Every value pane holds "kept" and the bar 50, all panes enabled.
    void Fill() const {
        for (PaneIDT pane : kValueTextPanes)
            Put(pane, "kept");
        Pane(kSignalBarPane).SetValue(50);
        PaneWriter(Panel()).Enable(kAllRowPanes);
    }
};

TEST_F(HideItemsTest, AllFlagsZeroDisablesEveryRowPaneAndBlanksTheValues) {
    Build();
    Fill();
    // With every flag at 0, all five operations act.
    SetAllAppliedFlags(0);
    window->SetupLinkInfoPanelDisableEnable(Panel());
    window->SetupLinkInfoPanelDisableEnable(Panel()); // twice is the same as once

    for (PaneIDT pane : kAllRowPanes)
        EXPECT_FALSE(Enabled(pane)) << PaneName(pane);
    // The link speed panes blank to their captions, "DOWN:" and "UP:", not to empty text.
    const struct {
        PaneIDT pane;
        const char* text;
    } blanks[] = {
        {kSignalTextPane, ""},     {kLinkSpeedDownPane, "DOWN:"}, {kLinkSpeedUpPane, "UP:"},
        {kFrameErrorRatePane, ""}, {kDataRateDownPane, ""},       {kDataRateUpPane, ""},
        {kTotalByteDownPane, ""},  {kTotalByteUpPane, ""},
    };
    for (const auto& blank : blanks)
        EXPECT_EQ(Text(blank.pane), blank.text) << PaneName(blank.pane);
    EXPECT_EQ(Value(kSignalBarPane), 0);
    // The rows that are always shown are no display items.
    EXPECT_TRUE(Enabled(kTerminalIDPane));
    EXPECT_TRUE(Enabled(kLinkStatusPane));
}

TEST_F(HideItemsTest, OnlyAFlagOfZeroHidesAndOnlyWithAPanel) {
    Build();
    const struct {
        SInt32 flag;
        bool withPanel;
    } rows[] = {{1, true}, {2, true}, {-1, true}, {0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE("flag " + std::to_string(row.flag) + (row.withPanel ? "" : ", no panel"));
        // Refilled each row, so the states compared start the same every time.
        Fill();
        const std::vector<PaneState> before = States(kAllRowPanes);
        SetAllAppliedFlags(row.flag);
        LPane* panel = row.withPanel ? Panel() : nullptr;
        window->SetupLinkInfoPanelDisableEnable(panel);
        // Each item's own hide operation is run as well as the combined one, so that neither path
        // alone can hide a row.
        for (const DisplayItemEntry& entry : kDisplayItems)
            entry.hideItem(*window, panel);
        EXPECT_EQ(States(kAllRowPanes), before);
    }
}

TEST_F(HideItemsTest, EachHideOperationTakesOnlyItsOwnRow) {
    Build();
    for (const DisplayItemEntry& entry : kDisplayItems) {
        SCOPED_TRACE(PaneName(entry.rowPanes[0]));
        Fill();
        SetAllAppliedFlags(0);
        entry.hideItem(*window, Panel());
        // Every pane of this item's row must end up disabled, and every other row pane still
        // enabled.
        const std::set<PaneIDT> row(entry.rowPanes.begin(), entry.rowPanes.end());
        for (PaneIDT pane : kAllRowPanes)
            EXPECT_EQ(Enabled(pane), !row.contains(pane)) << PaneName(pane);
    }
}

// The selectors number the items in their own order: 0 is the link speed, 2 the signal.
TEST_F(HideItemsTest, DataNullSettingBlanksTheItemOfItsSelectorAndDisablesNothing) {
    Build();
    const struct {
        int selector;
        std::set<PaneIDT> blanked; // of the text panes; the bar is checked by kSignalBarPane
    } rows[] = {
        {-1, {}},
        {0, {kLinkSpeedDownPane, kLinkSpeedUpPane}},
        {1, {kFrameErrorRatePane}},
        {2, {kSignalTextPane, kSignalBarPane}},
        {3, {kDataRateDownPane, kDataRateUpPane}},
        {4, {kTotalByteDownPane, kTotalByteUpPane}},
        {5, {}},
    };
    // The selectors -1 and 5 lie outside the enum and must leave every pane as Fill left it.
    for (const auto& row : rows) {
        SCOPED_TRACE("selector " + std::to_string(row.selector));
        Fill();
        window->DataNullSetting(Panel(), row.selector);
        for (PaneIDT pane : kValueTextPanes) {
            const bool blanked = row.blanked.contains(pane);
            // A blanked link speed pane shows its caption; every other blanked pane shows empty
            // text.
            const std::string blank = pane == kLinkSpeedDownPane ? "DOWN:"
                                      : pane == kLinkSpeedUpPane ? "UP:"
                                                                 : "";
            EXPECT_EQ(Text(pane), blanked ? blank : "kept") << PaneName(pane);
        }
        EXPECT_EQ(Value(kSignalBarPane), row.blanked.contains(kSignalBarPane) ? 0 : 50);
        // Blanking alone never disables a pane.
        for (PaneIDT pane : kAllRowPanes)
            EXPECT_TRUE(Enabled(pane)) << PaneName(pane);
    }
}

TEST_F(HideItemsTest, AMissingPaneIsPassedOverAndTheRestOfTheRowHidden) {
    // Builds the panel without the link speed down pane.
    Build(kLinkSpeedDownPane);
    Point_LinkSpeed = 0;
    window->SetupLinkInfoPanelDisableEnable_LinkSpeed(Panel());
    EXPECT_FALSE(Enabled(kLinkSpeedCaptionPane));
    EXPECT_FALSE(Enabled(kLinkSpeedUpPane));
    // The up pane is still blanked to its caption although its partner is absent.
    EXPECT_EQ(Text(kLinkSpeedUpPane), "UP:");
}

TEST_F(HideItemsTest, ABarOfAnotherClassIsDisabledButKeepsItsValue) {
    // The signal bar is built as a pane of class bevl, so the bar's value write skips it while
    // disabling still reaches it.
    Build(0, kSignalBarPane, FourCC("bevl"));
    Pane(kSignalBarPane).SetValue(1);
    Point_SignalStrength = 0;
    window->SetupLinkInfoPanelDisableEnable_SignalStrength(Panel());
    EXPECT_FALSE(Enabled(kSignalBarPane));
    EXPECT_EQ(Value(kSignalBarPane), 1);
    EXPECT_EQ(Text(kSignalTextPane), "");
}

} // namespace
