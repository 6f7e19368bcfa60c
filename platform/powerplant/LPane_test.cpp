#include "platform/powerplant/LPane.h"

#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The top of a port, recording what its panes ask to redraw, as a window would.
class RecordingView : public LView {
public:
    explicit RecordingView(const SPaneInfo& inInfo) : LView(inInfo) {}
    void InvalPortRect(const Rect& inRect) override { invalidated.push_back(inRect); }
    std::vector<Rect> invalidated;
};

SPaneInfo Info(PaneIDT inID, SInt32 inLeft = 0, SInt32 inTop = 0, SInt16 inWidth = 10,
               SInt16 inHeight = 10) {
    SPaneInfo info;
    info.paneID = inID;
    info.left = inLeft;
    info.top = inTop;
    info.width = inWidth;
    info.height = inHeight;
    return info;
}

template <class T> T* Inside(LView* inView, T* inPane) {
    inPane->PutInside(inView);
    return inPane;
}

} // namespace

TEST(LPaneTest, FindPaneByIDLooksAtItselfThenSubPanesDepthFirstFirstMatch) {
    // root(1) -> a(2) -> [x(5), dupInside(3)] ; b(3) -> [c(4)] ; d(5)
    LView root(Info(1));
    LView* a = Inside(&root, new LView(Info(2)));
    LPane* x = Inside(a, new LPane(Info(5)));
    LPane* dupInside = Inside(a, new LPane(Info(3)));
    LView* b = Inside(&root, new LView(Info(3)));
    LPane* c = Inside(b, new LPane(Info(4)));
    Inside(&root, new LPane(Info(5)));

    struct Row {
        LPane* searched;
        PaneIDT id;
        LPane* expected;
    } rows[] = {
        {&root, 1, &root},     // the view itself first
        {&root, 3, dupInside}, // depth first: inside a before its sibling b
        {&root, 5, x},         // first match wins over the later d
        {&root, 4, c},         // deep in the second branch
        {&root, 9, nullptr},   // absent
        {b, 3, b},             // on a sub-view: itself
        {b, 2, nullptr},       // a sub-view does not see its siblings
        {c, 4, c},             // a plain pane: only itself
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.searched->FindPaneByID(row.id), row.expected) << "id " << row.id;
    }
}

TEST(LPaneTest, PlainPaneIgnoresTextAndValue) {
    LPane pane(Info(1));
    pane.SetValue(7);
    pane.SetDescriptor(LStr255("text"));
    Str255 text;
    EXPECT_EQ(pane.GetValue(), 0);
    EXPECT_EQ(pane.GetDescriptor(text)[0], 0);
}

TEST(LPaneTest, StaticTextKeepsItsText) {
    LStaticText text(Info(1), LStr255("old"));
    text.SetDescriptor(LStr255("new text"));
    Str255 shown;
    EXPECT_EQ(PascalStringView(text.GetDescriptor(shown)), "new text");
}

TEST(LPaneTest, VisibleAndEnabledFollowTheSuperViews) {
    LView root(Info(1));
    LView* inner = Inside(&root, new LView(Info(2)));
    LPane* pane = Inside(inner, new LPane(Info(3)));

    inner->Hide();
    EXPECT_FALSE(pane->IsVisible());
    inner->Show();
    EXPECT_TRUE(pane->IsVisible());

    root.Disable();
    EXPECT_FALSE(pane->IsEnabled());
    root.Enable();
    pane->Disable();
    pane->Disable();
    EXPECT_FALSE(pane->IsEnabled());
    pane->Enable();
    EXPECT_TRUE(pane->IsEnabled());
}

TEST(LPaneTest, DeletingPanesKeepsTheTreeConsistent) {
    LView root(Info(1));
    LPane* first = Inside(&root, new LPane(Info(2)));
    LView* inner = Inside(&root, new LView(Info(3)));
    Inside(inner, new LPane(Info(4)));
    Inside(&root, new LPane(Info(5)));

    delete first; // leaves its super-view
    ASSERT_EQ(root.GetSubPanes().size(), 2u);
    EXPECT_EQ(root.GetSubPanes()[0], inner);
    delete inner; // takes its sub-pane along
    EXPECT_EQ(root.FindPaneByID(4), nullptr);
    EXPECT_EQ(root.GetSubPanes().size(), 1u);
}

TEST(LPaneTest, FramesAreInPortCoordinates) {
    RecordingView window(Info(1, 500, 300, 200, 100)); // the root starts at 0,0
    LView* host = Inside(&window, new LView(Info(2, 10, 20, 100, 50)));
    LPane* pane = Inside(host, new LPane(Info(3, 5, 6, 30, 40)));

    Rect frame;
    pane->CalcPortFrameRect(frame);
    EXPECT_TRUE((frame == Rect{26, 15, 66, 45}));

    host->PlaceInSuperFrameAt(0, 0, false); // sub-panes move along
    pane->CalcPortFrameRect(frame);
    EXPECT_TRUE((frame == Rect{6, 5, 46, 35}));

    // Oriented: keeps its place relative to the new super-view; otherwise in the port.
    LView* other = Inside(&window, new LView(Info(4, 100, 50, 50, 50)));
    pane->PutInside(other, true);
    pane->CalcPortFrameRect(frame);
    EXPECT_TRUE((frame == Rect{56, 105, 96, 135}));
    pane->PutInside(host, false);
    pane->CalcPortFrameRect(frame);
    EXPECT_TRUE((frame == Rect{56, 105, 96, 135}));
    EXPECT_EQ(host->GetSubPanes().back(), pane);
    EXPECT_TRUE(other->GetSubPanes().empty());
}

// Offsets of nested panes add up exactly, however large, and the frame stops at the edge of
// what a port can hold.
TEST(LPaneTest, FarFramesStopAtThePortsEdge) {
    constexpr SInt32 kMax = INT32_MAX;
    constexpr SInt32 kMin = INT32_MIN;
    const struct {
        const char* name;
        SInt32 outer;
        SInt32 inner;
        SInt16 size;
        Rect frame;
    } rows[] = {
        {"both far right", kMax, kMax, 10, {32767, 32767, 32767, 32767}},
        {"both far left", kMin, kMin, 10, {-32768, -32768, -32768, -32768}},
        {"far out and back", kMax, kMin, 10, {-1, -1, 9, 9}},
        {"the size carries it over", kMax - 5, 0, 30, {32767, 32767, 32767, 32767}},
        {"an edge straddled", -32770, 0, 30, {-32768, -32768, -32740, -32740}},
    };
    for (const auto& row : rows) {
        RecordingView window(Info(1));
        LView* outer = Inside(&window, new LView(Info(2, row.outer, row.outer)));
        LPane* pane = Inside(outer, new LPane(Info(3, row.inner, row.inner, row.size, row.size)));
        Rect frame;
        pane->CalcPortFrameRect(frame);
        EXPECT_TRUE(frame == row.frame)
            << row.name << ": " << frame.top << "," << frame.left << "," << frame.bottom << ","
            << frame.right;
    }
}

TEST(LPaneTest, RefreshReachesTheTopOfThePortOnlyWhileVisible) {
    RecordingView window(Info(1, 0, 0, 200, 100));
    LView* host = Inside(&window, new LView(Info(2, 10, 20, 100, 50)));
    LPane* pane = Inside(host, new LPane(Info(3, 5, 6, 30, 40)));
    window.invalidated.clear();

    pane->Refresh();
    ASSERT_EQ(window.invalidated.size(), 1u);
    EXPECT_TRUE((window.invalidated[0] == Rect{26, 15, 66, 45}));

    host->Hide(); // from now on its panes draw nothing
    window.invalidated.clear();
    pane->Refresh();
    pane->Disable();
    EXPECT_TRUE(window.invalidated.empty());

    host->PlaceInSuperFrameAt(0, 0, false);
    EXPECT_TRUE(window.invalidated.empty());
}
