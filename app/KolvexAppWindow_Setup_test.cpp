/*
 * The tests drive the setup panel of a SetupTestWindow through its helpers: Build makes the
 * window, Select sends a panel selector value, Click and Send deliver button messages, and
 * SetApplied and SetPending preset the two flag vectors. Each test opens the setup panel with
 * selector value 2 and compares the ON and OFF button values, the pending and applied flags and
 * what Stored() reports against expected five-item vectors. Only Apply and Reset call Write, so
 * every other path expects NothingStored().
 */
#include "app/testing/SetupTestWindow.h"

#include "platform/powerplant/LException.h"

namespace {

using Flags = std::vector<SInt32>;

class SetupPanelTest : public SetupTestWindow {};

// One opening case: the applied flags set beforehand, and the ON button values and pending flags
// expected once the setup panel is open.
struct OpenRow {
    Flags applied;
    Flags on;      // ONB1-ONB5 afterwards; the OFF buttons hold the opposite
    Flags pending; // afterwards
};

// Each pair shows its applied flag; a flag other than 1 counts as hidden.
const OpenRow kOpenRows[] = {
    {{1, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, {1, 0, 1, 1, 0}},
    {{2, 1, 1, 1, -1}, {0, 1, 1, 1, 0}, {0, 1, 1, 1, 0}},
};

// Pending changes on opening because the buttons are listened to before they are initialized. Each
// ON or OFF button set to 1 sends its own message, and that message writes the pending flag. In
// the second row, applied 2 and -1 put OFF1 and OFF5 on, so pending becomes {0, 1, 1, 1, 0}.
TEST_F(SetupPanelTest, OpeningSetsOneButtonOfEachPairFromTheAppliedFlag) {
    Build();
    for (const OpenRow& row : kOpenRows) {
        SetApplied(row.applied);
        // Nines cannot come from any button, so each expected pending value must have been written
        // while the panel opened.
        SetPending({9, 9, 9, 9, 9});
        Select(1);
        Select(2);
        EXPECT_EQ(PanelRoot(), FourCC("BUTP"));
        EXPECT_EQ(Values(kOnButtons), row.on) << ::testing::PrintToString(row.applied);
        Flags off;
        // In every pair exactly one button is on, so each expected OFF value is 1 minus the ON
        // value.
        for (const SInt32 on : row.on)
            off.push_back(1 - on);
        EXPECT_EQ(Values(kOffButtons), off) << ::testing::PrintToString(row.applied);
        EXPECT_EQ(Pending(), row.pending) << ::testing::PrintToString(row.applied);
        EXPECT_EQ(Applied(), row.applied);
    }
    EXPECT_EQ(Stored(), NothingStored()); // opening writes nothing
}

// OFF2's message carries 1, so ONB2 goes to 0 and pending item 2 goes to 0. Clicking ONB2
// afterwards turns OFF2 back to 0, and the nested OFF2 message carries 0, so it changes nothing.
// Applied and stored stay as they were.
TEST_F(SetupPanelTest, ClickingOffSwitchesOnOffAndChangesOnlyThePendingFlag) {
    Build();
    Select(2);
    Click(FourCC("OFF2"));
    EXPECT_EQ(Find(FourCC("ONB2"))->GetValue(), 0);
    EXPECT_EQ(Find(FourCC("OFF2"))->GetValue(), 1);
    EXPECT_EQ(Pending(), (Flags{1, 0, 1, 1, 1}));
    EXPECT_EQ(Applied(), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Stored(), NothingStored());

    Click(FourCC("ONB2"));
    EXPECT_EQ(Values(kOffButtons), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 1, 1}));
}

TEST_F(SetupPanelTest, ButtonMessagesChangeNothingWithZeroOrWithoutPartner) {
    apptest::AppResourceOptions options;
    options.variant.setupPanel.omittedPane = FourCC("OFF4");
    Build(options);
    // The panel lacks OFF4: listening stops there and the pairs are not set up.
    EXPECT_THROW(
        try { Select(2); } catch (const LException& e) {
            // The error code is checked here, then the exception is thrown again so that
            // EXPECT_THROW still sees an LException.
            EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
            throw;
        },
        LException);
    EXPECT_EQ(PanelRoot(), FourCC("BUTP"));
    // The throw comes after the panel is installed but before initialization, so every ON button
    // keeps its resource value of 0.
    EXPECT_EQ(Values(kOnButtons), (Flags{0, 0, 0, 0, 0}));
    SetPending({1, 1, 1, 1, 1});

    // A message with 0 leaves the partner and the flag alone.
    Find(FourCC("OFF3"))->SetValue(1); // the window listens to OFF3: its partner goes to 0
    // Only the third pending flag drops, because OFF3 is one of the buttons listened to before the
    // throw.
    EXPECT_EQ(Pending(), (Flags{1, 1, 0, 1, 1}));
    Find(FourCC("ONB3"))->SetValue(1);
    Send(FourCC("OFF3"), 0);
    EXPECT_EQ(Find(FourCC("ONB3"))->GetValue(), 1);
    // The flag is back to 1 because ONB3 set it with its own message when it was switched on. The
    // Send with 0 that follows leaves both ONB3 and the flag alone.
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 1, 1}));

    // ONB4's partner is missing: nothing changes, not even the flag.
    SetPending({1, 1, 1, 0, 1});
    // ONB4 was listened to, but its partner lookup returns null, so the handler returns before it
    // writes the flag.
    Send(FourCC("ONB4"), 1);
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 0, 1}));
    // The buttons after the missing one were never listened to.
    Find(FourCC("OFF5"))->SetValue(1);
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 0, 1}));
}

// Values 0, 4 and -1 fall to the selector's default case, so no panel is installed and the current
// panel pointer stays the same.
TEST_F(SetupPanelTest, SelectorValuesOutsideOneToThreeDoNothing) {
    Build();
    LView* panel = window->GetCurrentPanel();
    for (const SInt32 value : {0, 4, -1}) {
        Send(FourCC("SMPT"), value);
        EXPECT_EQ(window->GetCurrentPanel(), panel) << value;
    }
}

// The first Apply writes the default all-ones flags even though nothing changed. After OFF1 and
// OFF5, the pending flags {0, 1, 1, 1, 0} are copied and stored.
TEST_F(SetupPanelTest, ApplyCopiesThePendingFlagsAndWritesAlsoWithoutChange) {
    Build();
    Select(2);
    Click(FourCC("APPL"));
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 1}));

    Click(FourCC("OFF1"));
    Click(FourCC("OFF5"));
    Click(FourCC("APPL"));
    EXPECT_EQ(Applied(), (Flags{0, 1, 1, 1, 0}));
    EXPECT_EQ(Stored(), Stored({0, 1, 1, 1, 0}));
    EXPECT_EQ(PanelRoot(), FourCC("BUTP")); // the setup panel stays
}

// Reset sets every applied flag to 1 and reinitializes the buttons. The pending flag of item 1,
// switched off by the earlier OFF1 click, comes back to 1 through ONB1's own message, not through
// a direct write.
TEST_F(SetupPanelTest, ResetShowsEveryItemAndWritesAtOnce) {
    SetApplied({1, 0, 1, 1, 1});
    Build();
    Select(2);
    Click(FourCC("OFF1")); // not applied
    Click(FourCC("RESE"));
    EXPECT_EQ(Values(kOnButtons), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Values(kOffButtons), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Applied(), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 1}));
}

// Clicking OFF1 changes only pending. Going to the About panel and back installs a fresh setup
// panel initialized from the applied flags, which still hold 1.
TEST_F(SetupPanelTest, AChoiceNotAppliedIsDroppedOnTheNextVisit) {
    Build();
    Select(2);
    Click(FourCC("OFF1"));
    Select(3);
    Select(2);
    EXPECT_EQ(Find(FourCC("ONB1"))->GetValue(), 1);
    EXPECT_EQ(Find(FourCC("OFF1"))->GetValue(), 0);
    EXPECT_EQ(Self_Point_SignalStrength, 1);
}

// With item 2 applied as hidden, choosing the link info panel does exactly one more driver status
// read, and the panes checked here show that panel set up from the applied flags.
TEST_F(SetupPanelTest, ChoosingTheLinkInfoPanelHidesTheItemsAndPolls) {
    Build();
    Select(2);
    Click(FourCC("OFF2"));
    Click(FourCC("APPL"));
    const int reads = bed.driver.StatusReads();
    Select(1);
    EXPECT_EQ(bed.driver.StatusReads(), reads + 1);
    EXPECT_FALSE(bed.Enabled("STL1"));
    EXPECT_EQ(bed.Text("STL2"), "DOWN:");
    EXPECT_TRUE(bed.Enabled("STS1"));
}

} // namespace
