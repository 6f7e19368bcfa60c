/*
 * Tests the pane writer on a hand-built panel: text and values reach only panes of the class asked
 * for, panes one view down are found, listed IDs that the panel lacks are skipped, and a null
 * panel writes nothing.
 */
#include "app/PaneWriter.h"

#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LView.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr PaneIDT kText = PaneIDT(FourCC("TEXT"));
constexpr PaneIDT kBar = PaneIDT(FourCC("BAR1"));
constexpr PaneIDT kPlain = PaneIDT(FourCC("PLAN"));
constexpr PaneIDT kNested = PaneIDT(FourCC("NEST"));
// No pane in SetUp gets this ID, so every lookup of it finds nothing.
constexpr PaneIDT kMissing = PaneIDT(FourCC("NONE"));

// Pane info with only the ID set; every other field keeps SPaneInfo's defaults.
SPaneInfo Info(PaneIDT inPaneID) {
    SPaneInfo info;
    info.paneID = inPaneID;
    return info;
}

// The descriptor comes back as a Pascal string and is turned into a std::string, so the tests
// compare plain text.
std::string TextOf(const LPane* inPane) {
    Str255 text;
    return std::string(PascalStringView(inPane->GetDescriptor(text)));
}

// A panel with a static text, a bar (titled "bar", value 40 of 0..100), a plain pane, and a
// static text one view further down.
class PaneWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        mText = new LStaticText(Info(kText), LStr255("old"));
        mText->PutInside(&mPanel);
        LView* inner = new LView(Info(PaneIDT(FourCC("INNR"))));
        inner->PutInside(&mPanel);
        mNested = new LStaticText(Info(kNested), LStr255("old"));
        mNested->PutInside(inner);
        mPlain = new LPane(Info(kPlain));
        mPlain->PutInside(&mPanel);
        // The bar is built from a stream and is never put inside by hand, so the panel is made the
        // default view only while the bar is built and is cleared right after.
        LPane::SetDefaultView(&mPanel);
        mBar = new LProgressBar(
            MakeStream(ControlPaneData(Info(kBar), {msg_Nothing, 40, 0, 100}, "bar")).get());
        LPane::SetDefaultView(nullptr);
    }

    LView mPanel{Info(PaneIDT(FourCC("PANL")))};
    LStaticText* mText = nullptr;
    LStaticText* mNested = nullptr;
    LPane* mPlain = nullptr;
    LProgressBar* mBar = nullptr;
};

TEST_F(PaneWriterTest, TextGoesOnlyIntoAPaneOfTheClassAsked) {
    const PaneWriter writer(&mPanel);
    writer.SetText<LStaticText>(kText, "new");
    writer.SetText<LStaticText>(kNested, "deep");
    writer.SetText<LStaticText>(kBar, "not a text"); // a bar is no static text
    writer.SetText<LStaticText>(kMissing, "nobody");
    EXPECT_EQ(TextOf(mText), "new");
    EXPECT_EQ(TextOf(mNested), "deep");
    // The bar keeps its title "bar" because it failed the static-text test.
    EXPECT_EQ(TextOf(mBar), "bar");
}

TEST_F(PaneWriterTest, WithoutAClassTestEveryPaneTakesTheTextItsOwnWay) {
    const PaneWriter writer(&mPanel);
    writer.SetText(kText, "\n");
    writer.SetText(kBar, "title");
    writer.SetText(kPlain, "ignored");
    EXPECT_EQ(TextOf(mText), "\n");
    EXPECT_EQ(TextOf(mBar), "title");
    // A plain pane keeps no text, so its descriptor reads back empty.
    EXPECT_EQ(TextOf(mPlain), "");
    writer.SetText(kText, "");
    EXPECT_EQ(TextOf(mText), "");
}

TEST_F(PaneWriterTest, ValueGoesOnlyIntoAPaneOfTheClassAsked) {
    const PaneWriter writer(&mPanel);
    writer.SetValue<LProgressBar>(kBar, 75);
    writer.SetValue<LStaticText>(kBar, 10); // a bar is no static text
    EXPECT_EQ(mBar->GetValue(), 75);
    // Find gives nullptr when the pane exists but is of another class.
    EXPECT_EQ(writer.Find<LProgressBar>(kText), nullptr);
}

TEST_F(PaneWriterTest, EnableAndDisableTheListedPanesThatThePanelHolds) {
    const PaneWriter writer(&mPanel);
    // kMissing sits mid-list to show that an ID the panel lacks does not stop the rest; kPlain is
    // left out and must stay enabled.
    const PaneIDT row[] = {kText, kMissing, kBar, kNested};
    writer.Disable(row);
    EXPECT_FALSE(mText->IsEnabled());
    EXPECT_FALSE(mBar->IsEnabled());
    EXPECT_FALSE(mNested->IsEnabled());
    EXPECT_TRUE(mPlain->IsEnabled());
    writer.Enable(row);
    EXPECT_TRUE(mText->IsEnabled());
    EXPECT_TRUE(mBar->IsEnabled());
    EXPECT_TRUE(mNested->IsEnabled());
}

TEST_F(PaneWriterTest, WithoutAPanelNothingIsFoundOrWritten) {
    const PaneWriter writer(nullptr);
    const PaneIDT row[] = {kText};
    writer.SetText(kText, "new");
    writer.SetValue<LProgressBar>(kBar, 75);
    writer.Disable(row);
    EXPECT_EQ(writer.Find(kText), nullptr);
    EXPECT_EQ(TextOf(mText), "old");
    // 40 is the value the bar got in SetUp, so nothing was written.
    EXPECT_EQ(mBar->GetValue(), 40);
    EXPECT_TRUE(mText->IsEnabled());
}

} // namespace
