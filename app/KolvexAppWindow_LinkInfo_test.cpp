/*
 * Tests the seven link-info draw operations against status fields the test sets through Status().
 * The cases cover the terminal ID and its cleared local bit, and the link status text. They cover
 * the shown rows' texts and bar value, and the data-rate baseline, wrap and counter following.
 * They also cover the hide path for flags other than 1, the effects that need no pane, and panels
 * with one pane absent or of another class. DrawAll runs the operations in poll order and returns
 * the signal level.
 */
#include "app/testing/DisplayTestWindow.h"

#include <cstring>

namespace {

class LinkInfoDisplayTest : public DisplayTestWindow {
protected:
    // All seven operations, in the order of a poll.
    SignalLevel DrawAll(LPane* inPanel) {
        window->DriverDataChanging_MacAddress(inPanel);
        window->DriverDataChanging_LinkStatus(inPanel);
        window->DriverDataChanging_LinkSpeed(inPanel);
        window->DriverDataChanging_FrameErrorRate(inPanel);
        // Only the signal operation returns a value, so its level is captured here for the tests
        // to check.
        const SignalLevel level = window->DriverDataChanging_SignalStrength(inPanel);
        window->DriverDataChanging_CurrentDataRate(inPanel);
        window->DriverDataChanging_TotalByte(inPanel);
        return level;
    }
    void SetAddress(std::initializer_list<UInt8> inBytes) {
        // Copies only as many bytes as are given; the callers pass six.
        std::copy(inBytes.begin(), inBytes.end(), Status().macAddress);
    }
    void SetCounters(UInt32 inDown, UInt32 inUp) {
        Status().byteCountDown = inDown;
        Status().byteCountUp = inUp;
    }
};

// The first byte going from 0xFF to 0xFD shows that only bit 0x02 is cleared. An address of 02
// followed by zeros becomes all zero after the clear, and like an all-zero address it leaves the
// pane's text alone.
TEST_F(LinkInfoDisplayTest, TerminalIDClearsTheLocalBitAndKeepsItsTextForAnAllZeroAddress) {
    Build();
    struct Row {
        UInt8 address[6];
        UInt8 firstByteAfter;
        const char* expected; // nullptr: the pane keeps its text
    } rows[] = {
        {{0x80, 0x00, 0x00, 0x01, 0x00, 0x01}, 0x80, "214748364900001"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFD, "426141286365535"},
        {{0x02, 0x0B, 0x4F, 0x12, 0x34, 0x56}, 0x00, "000074113813398"},
        {{0x02, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x00, nullptr},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x00, nullptr},
    };
    for (const Row& row : rows) {
        // Reset on each row, so a kept text can be told from a written one.
        Put(kTerminalIDPane, "before");
        std::memcpy(Status().macAddress, row.address, 6);
        window->DriverDataChanging_MacAddress(Panel());
        // Checked in the status field itself, because the clear writes there and not only to the
        // text.
        EXPECT_EQ(Status().macAddress[0], row.firstByteAfter) << int(row.address[0]);
        EXPECT_EQ(Text(kTerminalIDPane), row.expected != nullptr ? row.expected : "before")
            << int(row.address[0]);
    }
}

TEST_F(LinkInfoDisplayTest, LinkStatusOtherThanZeroOrOneClearsThePane) {
    Build();
    struct Row {
        SInt32 status;
        const char* expected;
    } rows[] = {{0, "Connect"}, {1, "No Connect"}, {2, ""}, {-1, ""}};
    for (const Row& row : rows) {
        Put(kLinkStatusPane, "before");
        Status().linkStatus = row.status;
        window->DriverDataChanging_LinkStatus(Panel());
        EXPECT_EQ(Text(kLinkStatusPane), row.expected) << row.status;
    }
}

TEST_F(LinkInfoDisplayTest, ShownRowsAreDrawnFromTheStatusFields) {
    Build();
    Status().linkSpeedDown = -5;
    Status().linkSpeedUp = 256;
    Status().frameOkCount = 990;
    Status().frameTotalCount = 1000;
    Status().signalStrength = 60;
    // The largest UInt32 shows that total bytes are printed unsigned, while the link speed below
    // prints -5 signed.
    SetCounters(4294967295u, 7);

    // A strength of 60 gives level 3, and 990 good frames of 1000 give a 1.00 % error rate.
    EXPECT_EQ(DrawAll(Panel()), 3);

    EXPECT_EQ(Text(kLinkSpeedDownPane), "DOWN:-5");
    EXPECT_EQ(Text(kLinkSpeedUpPane), "UP:256");
    EXPECT_EQ(Text(kFrameErrorRatePane), "1.00 %");
    EXPECT_EQ(Value(kSignalBarPane), 60);
    EXPECT_EQ(Text(kSignalTextPane), "Good (60%)");
    EXPECT_EQ(Text(kTotalByteDownPane), "4294967295");
    EXPECT_EQ(Text(kTotalByteUpPane), "7");

    // Above 100 is no signal: the bar goes to 0, not to its maximum.
    Status().signalStrength = 101;
    EXPECT_EQ(window->DriverDataChanging_SignalStrength(Panel()), 0);
    EXPECT_EQ(Value(kSignalBarPane), 0);
    EXPECT_EQ(Text(kSignalTextPane), "No Signal (0%)");
}

TEST_F(LinkInfoDisplayTest, DataRateCountsAgainstThePreviousDisplay) {
    // The window's first poll takes the baseline from these counters.
    bed.driver.records.traffic.byteCountDown = 4294967040u;
    bed.driver.records.traffic.byteCountUp = 5;
    // The window built next reads these counters in its first poll, so its rate shows 0.
    bed.driver.Serve();
    Build();
    EXPECT_EQ(Text(kDataRateDownPane), "0");
    EXPECT_EQ(Text(kDataRateUpPane), "0");

    struct Row {
        UInt32 down;
        UInt32 up;
        const char* rateDown;
        const char* rateUp;
    } rows[] = {
        // Redrawn without a new read (a menu command): nothing has moved.
        {4294967040u, 5, "0", "0"},
        // Both counters went down: one byte less than the modular difference.
        {256, 4, "3", "4194303"},
        // 128000 bytes make 1000 units; 127 bytes make none.
        {128256, 131, "1000", "0"},
        // 2^29 bytes wrap the product by 8 to 0.
        {128256 + 536870912u, 131, "0", "0"},
    };
    // Each row counts against the previous row's counters. Down from 4294967040 to 256 is 512
    // modulo 2^32, and one less is 511. Times 8 that is 4088, and divided by 1024 it gives 3. Up
    // from 5 to 4 is 2^32-2, whose product by 8 wraps to 2^32-16, giving 4194303.
    for (const Row& row : rows) {
        SetCounters(row.down, row.up);
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), row.rateDown) << row.down;
        EXPECT_EQ(Text(kDataRateUpPane), row.rateUp) << row.up;
    }
}

TEST_F(LinkInfoDisplayTest, DataRateCountersFollowWhileTheRowIsNotShown) {
    Build(); // baseline 5000 down, 1000 up
    struct Row {
        SInt32 flagWhileNotShown;
        const char* textWhileNotShown;
    } rows[] = {{0, ""}, {2, "kept"}};
    // While the row is not shown the counters jump by 128000; once shown they rise by 1024, which
    // makes 8 units. An 8 therefore proves the hidden call moved the previous counters.
    UInt32 down = 5000;
    UInt32 up = 1000;
    for (const Row& row : rows) {
        // Flag 2 skips drawing, but the hide operation acts only on 0, so with 2 the pane keeps
        // "kept".
        Point_CurrentDataRate = row.flagWhileNotShown;
        Put(kDataRateDownPane, "kept");
        SetCounters(down += 128000, up += 128000);
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), row.textWhileNotShown) << row.flagWhileNotShown;

        // Shown again: the traffic since the last call, not since the row was shown.
        Point_CurrentDataRate = 1;
        SetCounters(down += 1024, up += 1024);
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), "8") << row.flagWhileNotShown;
        EXPECT_EQ(Text(kDataRateUpPane), "8") << row.flagWhileNotShown;
    }
}

TEST_F(LinkInfoDisplayTest, AnItemNotShownIsHiddenOnlyByAFlagOfZero) {
    Build();
    struct Row {
        DisplayItem item;
        PaneIDT valuePanes[2]; // 0: none
        const char* blankTexts[2];
    } rows[] = {
        {DisplayItem::SignalStrength, {kSignalTextPane, 0}, {"", nullptr}},
        {DisplayItem::LinkSpeed, {kLinkSpeedDownPane, kLinkSpeedUpPane}, {"DOWN:", "UP:"}},
        {DisplayItem::FrameErrorRate, {kFrameErrorRatePane, 0}, {"", nullptr}},
        {DisplayItem::CurrentDataRate, {kDataRateDownPane, kDataRateUpPane}, {"", ""}},
        {DisplayItem::TotalByte, {kTotalByteDownPane, kTotalByteUpPane}, {"", ""}},
    };
    Status().signalStrength = 80;
    for (const Row& row : rows) {
        // kDisplayItems is indexed by the DisplayItem value less one.
        const DisplayItemEntry& entry = kDisplayItems[std::size_t(row.item) - 1];
        // 2 is tried before 0. The non-1 flag that is not 0 must leave text and enabled state
        // alone; then 0 must blank and disable.
        for (SInt32 flag : {2, 0}) {
            SCOPED_TRACE(PaneName(row.valuePanes[0]) + " flag " + std::to_string(flag));
            for (PaneIDT pane : row.valuePanes)
                if (pane != 0) Put(pane, "kept");
            AppliedFlag(row.item) = flag;
            entry.drawItem(*window, Panel());
            for (int i = 0; i < 2; ++i) {
                if (row.valuePanes[i] == 0) continue;
                EXPECT_EQ(Text(row.valuePanes[i]), flag == 0 ? row.blankTexts[i] : "kept");
                EXPECT_EQ(Enabled(row.valuePanes[i]), flag != 0);
            }
        }
    }
    // The level is returned whether or not the row is shown, for the Dock badge.
    for (SInt32 flag : {0, 2}) {
        Point_SignalStrength = flag;
        // A strength of 80 gives level 4 both while the row is hidden and while it is not drawn.
        EXPECT_EQ(window->DriverDataChanging_SignalStrength(Panel()), 4) << flag;
    }
}

// On a panel without the rows, or with none at all, nothing is written, but what needs no pane
// still happens: the address bit, the level, the data-rate counters.
TEST_F(LinkInfoDisplayTest, WithoutTheRowsThePaneFreeEffectsStillHappen) {
    Build();
    for (bool setupPanel : {false, true}) {
        SCOPED_TRACE(setupPanel ? "setup panel" : "no panel");
        // The second pass installs the setup panel, which has no link-info rows, so every write
        // finds nothing to write to.
        if (setupPanel) window->InstallSamplePanel(kSetupPanelID);
        LPane* panel = setupPanel ? Panel() : nullptr;
        SetAddress({0x02, 0x00, 0x00, 0x00, 0x00, 0x01});
        Status().signalStrength = 75;
        // 2048 more bytes each pass. The later data-rate call shows 0 because the pass without
        // rows had already moved the previous counters to these values.
        SetCounters(Status().byteCountDown + 2048, Status().byteCountUp + 2048);

        EXPECT_EQ(DrawAll(panel), 4);
        // The local bit is cleared even though no pane took the text.
        EXPECT_EQ(Status().macAddress[0], 0x00);

        // The link-info panel is installed again so the data-rate panes exist to be read.
        window->InstallSamplePanel(kLinkInfoPanelID);
        window->DriverDataChanging_CurrentDataRate(Panel());
        EXPECT_EQ(Text(kDataRateDownPane), "0");
        EXPECT_EQ(Text(kDataRateUpPane), "0");
    }
}

// One pane of the link-info panel missing or of another class: the others are still written.
struct VariantRow {
    const char* name;
    PaneIDT omitted;
    PaneIDT replaced;
    ClassIDT replacement;
    bool replacedTakesText; // a pane written without a class test
};

// Names the row in gtest's failure messages.
void PrintTo(const VariantRow& inRow, std::ostream* out) {
    *out << inRow.name;
}

class LinkInfoVariantTest : public LinkInfoDisplayTest,
                            public ::testing::WithParamInterface<VariantRow> {};

TEST_P(LinkInfoVariantTest, OtherPanesAreStillWritten) {
    const VariantRow& row = GetParam();
    // Builds the panel with one pane left out, or with one pane built as another class.
    Build(row.omitted, row.replaced, row.replacement);
    // Stops the row if the omitted pane was built anyway, since the checks below would then prove
    // nothing.
    ASSERT_FALSE(row.omitted != 0 && Has(row.omitted));
    // Recorded so that a replaced pane refused by its class test can be shown untouched.
    const PaneState replacedBefore = row.replaced != 0 ? State(row.replaced) : PaneState{};

    SetAddress({0x02, 0x00, 0x00, 0x00, 0x00, 0x01});
    Status().linkStatus = 1;
    Status().linkSpeedDown = -5;
    Status().linkSpeedUp = 256;
    Status().signalStrength = 75;
    // A 1024-byte rise over Build's baseline of 5000 and 1000 gives the rate 8 and the totals 6024
    // and 2024.
    SetCounters(Status().byteCountDown + 1024, Status().byteCountUp + 1024);
    DrawAll(Panel());

    const struct {
        PaneIDT pane;
        std::string text;
    } expected[] = {
        {kTerminalIDPane, "000000000000001"},
        {kLinkStatusPane, "No Connect"},
        {kLinkSpeedDownPane, "DOWN:-5"},
        {kLinkSpeedUpPane, "UP:256"},
        {kFrameErrorRatePane, "1.00 %"},
        {kSignalTextPane, "Excellent (75%)"},
        {kDataRateDownPane, "8"},
        {kDataRateUpPane, "8"},
        {kTotalByteDownPane, "6024"},
        {kTotalByteUpPane, "2024"},
    };
    for (const auto& pane : expected) {
        if (pane.pane == row.omitted) continue;
        // A replaced pane is compared only where the writer has no class test for it.
        if (pane.pane == row.replaced && !row.replacedTakesText) continue;
        EXPECT_EQ(Text(pane.pane), pane.text) << PaneName(pane.pane);
    }
    // The bar's value is checked only while the bar exists with its own class.
    if (row.omitted != kSignalBarPane && row.replaced != kSignalBarPane) {
        EXPECT_EQ(Value(kSignalBarPane), 75);
    }
    if (row.replaced != 0 && !row.replacedTakesText) {
        EXPECT_EQ(State(row.replaced), replacedBefore) << PaneName(row.replaced);
    }
}

// The rows split into panes that are missing, panes refused by a class test, and panes written
// whatever their class.
INSTANTIATE_TEST_SUITE_P(
    Variants, LinkInfoVariantTest,
    ::testing::Values(VariantRow{"NoLinkSpeedDown", kLinkSpeedDownPane, 0, 0, false},
                      VariantRow{"NoSignalBar", kSignalBarPane, 0, 0, false},
                      // A bar takes a text as its title: only the class test keeps it out.
                      VariantRow{"TerminalIDIsABar", 0, kTerminalIDPane, FourCC("pbar"), false},
                      VariantRow{"LinkSpeedDownIsABar", 0, kLinkSpeedDownPane, FourCC("pbar"),
                                 false},
                      // A button takes a value: only the class test keeps the percentage out.
                      VariantRow{"SignalBarIsAButton", 0, kSignalBarPane, FourCC("bevl"), false},
                      // The data-rate and total-byte panes take any class.
                      VariantRow{"DataRateDownIsABar", 0, kDataRateDownPane, FourCC("pbar"), true},
                      VariantRow{"TotalByteUpIsABar", 0, kTotalByteUpPane, FourCC("pbar"), true}),
    [](const ::testing::TestParamInfo<VariantRow>& inInfo) { return inInfo.param.name; });

} // namespace
