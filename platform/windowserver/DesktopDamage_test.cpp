/*
 * Checks ChangedAreas against a table of rows, each turning a default state into a before state
 * and then applying one change. One test demands exactly the expected set of areas in any order;
 * the other paints both states onto test canvases and requires that no differing pixel falls
 * outside every returned area. Expectations are computed from the before and after states, so
 * frames and menu positions follow the test window rather than fixed numbers.
 */
#include "platform/windowserver/DesktopPainter.h"

#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/testing/DesktopTestCanvas.h"
#include "platform/windowserver/testing/DesktopTestWindow.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace DesktopTestWindow;

// Top, left, bottom, right: comparable and printable.
std::vector<std::array<int, 4>> Boxes(const std::vector<Rect>& areas) {
    std::vector<std::array<int, 4>> boxes;
    for (const Rect& area : areas)
        boxes.push_back({area.top, area.left, area.bottom, area.right});
    return boxes;
}

// Defaults to the link info panel, the test menus, and a view with no menu open and nothing
// focused or pressed.
struct State {
    DisplayWindow window = LinkInfoPanel();
    std::vector<DisplayMenu> menus = Menus();
    DesktopView view;
};

// The expected area for the pane with that id in this state's window, made from its frame by
// Below.
Rect FrameOf(const State& state, const char* id) {
    return Below(Find(state.window, id).frame);
}

// The full-width menu bar strip, as ChangedAreas adds it for title or open-menu changes.
Rect MenuBar(const State& state) {
    return {0, 0, SInt16(kDesktopMenuBarHeight), DesktopWindowSize(state.window).h};
}

// Dereferences the optional, so index must name one of the state's menus.
Rect MenuArea(const State& state, int index) {
    return DesktopOpenMenuAt(state.menus, index, DesktopWindowSize(state.window).h)->area;
}

// One table row; rule also becomes the test name, and expected gets both states so it can take
// frames from either.
struct DamageRow {
    const char* rule;
    std::function<void(State&)> before; // from the default state
    std::function<void(State&)> change; // from `before`
    std::function<std::vector<Rect>(const State& before, const State& after)> expected;
};

// Lets gtest print a row as its rule in failure messages.
void PrintTo(const DamageRow& row, std::ostream* out) {
    *out << row.rule;
}

class DesktopDamageTest : public testing::TestWithParam<DamageRow> {};

State Before(const DamageRow& row) {
    State before;
    if (row.before) row.before(before);
    return before;
}

State After(const DamageRow& row, const State& before) {
    // The after state is a copy of before, so a change alters only what it sets.
    State after = before;
    row.change(after);
    return after;
}

TEST_P(DesktopDamageTest, CoversWhatChanged) {
    const DamageRow& row = GetParam();
    const State before = Before(row);
    const State after = After(row, before);
    const std::vector<Rect> areas = ChangedAreas(before.window, after.window, before.menus,
                                                 after.menus, before.view, after.view);
    // Order is ignored, since expectations need not follow the order in which panes are visited.
    EXPECT_THAT(Boxes(areas),
                testing::UnorderedElementsAreArray(Boxes(row.expected(before, after))));
}

// What the painter draws differently lies inside the areas, whatever ChangedAreas promises.
TEST_P(DesktopDamageTest, HoldsEveryPixelThatThePainterChanges) {
    const DamageRow& row = GetParam();
    const State before = Before(row);
    const State after = After(row, before);
    // A width change gives canvases of different sizes that cannot be compared pixel by pixel, so
    // only the first test covers the resized row.
    if (DesktopWindowSize(before.window).h != DesktopWindowSize(after.window).h) return;
    Canvas old(before.window), now(after.window);
    old.Paint(before.window, before.menus, before.view);
    now.Paint(after.window, after.menus, after.view);
    const std::vector<Rect> areas = ChangedAreas(before.window, after.window, before.menus,
                                                 after.menus, before.view, after.view);
    int outside = 0;
    // Walks every pixel of the new canvas; a differing pixel inside any area is fine, one outside
    // them all is counted.
    now.ForEach({0, 0, now.Size().v, now.Size().h}, [&](int x, int y) {
        if (old.At(x, y) == now.At(x, y)) return;
        for (const Rect& area : areas)
            if (Inside(area, x, y)) return;
        ++outside;
    });
    EXPECT_EQ(outside, 0);
}

// Rule names must stay unique and use only letters, digits and spaces, since they become test
// names.
const DamageRow kRows[] = {
    // Nothing to draw when nothing changed.
    {"same", nullptr, [](State&) {},
     [](const State&, const State&) { return std::vector<Rect>{}; }},
    // A pane whose text or value changes is drawn again, exactly its frame.
    {"text", nullptr, [](State& s) { Find(s.window, "STS2").text = "Good 61%"; },
     [](const State&, const State& a) { return std::vector{FrameOf(a, "STS2")}; }},
    {"bar value", nullptr, [](State& s) { Find(s.window, "STS3").value = 10; },
     [](const State&, const State& a) { return std::vector{FrameOf(a, "STS3")}; }},
    {"disabled", nullptr, [](State& s) { Find(s.window, "STL2").enabled = false; },
     [](const State&, const State& a) { return std::vector{FrameOf(a, "STL2")}; }},
    {"hidden", nullptr, [](State& s) { Find(s.window, "UTID").visible = false; },
     [](const State& b, const State&) { return std::vector{FrameOf(b, "UTID")}; }},
    // A moved pane: where it was and where it is.
    {"moved", nullptr, [](State& s) { Find(s.window, "LIST").frame = Cells(29, 4, 17); },
     [](const State& b, const State& a) {
         // Both frames are expected, so the move must leave neither frame inside the other, or
         // Areas would keep only one.
         return std::vector{FrameOf(b, "LIST"), FrameOf(a, "LIST")};
     }},
    // Changes to a hidden pane show nowhere.
    {"hidden text", [](State& s) { Find(s.window, "UTID").visible = false; },
     [](State& s) { Find(s.window, "UTID").text = "unseen"; },
     [](const State&, const State&) { return std::vector<Rect>{}; }},
    // Focus and pressing redraw the panes that lose and gain the look.
    {"focus moves", [](State& s) { s.view.focusedPane = FourCC("SMPT"); },
     [](State& s) { s.view.focusedPane = FourCC("STS3"); },
     [](const State& b, const State& a) {
         // SMPT loses the focus look and STS3 gains it, so both are redrawn.
         return std::vector{FrameOf(b, "SMPT"), FrameOf(a, "STS3")};
     }},
    {"pressed", nullptr, [](State& s) { s.view.pressedPane = FourCC("LIST"); },
     [](const State&, const State& a) { return std::vector{FrameOf(a, "LIST")}; }},
    // Opening a menu: the bar (its title lights up) and the menu's area.
    {"menu opens", nullptr, [](State& s) { s.view.openMenu = 2; },
     [](const State&, const State& a) {
         return std::vector{MenuBar(a), MenuArea(a, 2)};
     }},
    {"menu closes", [](State& s) { s.view.openMenu = 1; }, [](State& s) { s.view.openMenu = -1; },
     [](const State& b, const State&) {
         // Measured on the before state, where menu 1 was open.
         return std::vector{MenuBar(b), MenuArea(b, 1)};
     }},
    {"highlight", [](State& s) { s.view.openMenu = 2; },
     [](State& s) { s.view.highlightedItem = 3; },
     [](const State& b, const State&) { return std::vector{MenuArea(b, 2)}; }},
    {"open item", [](State& s) { s.view.openMenu = 2; },
     [](State& s) { s.menus[2].items[0].mark = 0; },
     [](const State& b, const State&) { return std::vector{MenuArea(b, 2)}; }},
    // Item states of closed menus are not on the screen.
    {"closed item", nullptr, [](State& s) { s.menus[2].items[0].enabled = false; },
     [](const State&, const State&) { return std::vector<Rect>{}; }},
    {"title", nullptr, [](State& s) { s.menus[3].title = "Hilfe"; },
     [](const State&, const State& a) { return std::vector{MenuBar(a)}; }},
    // Another panel: the panel's root view covers every pane that changed inside it.
    {"panel", nullptr,
     [](State& s) {
         // Another panel is swapped in with the old frame, so the window size stays the same and
         // only panes differ.
         s.window = SetupPanel();
         s.window.frame = LinkInfoPanel().frame;
     },
     [](const State& b, const State& a) {
         // Only the two root views are expected: every other changed pane lies inside one of them,
         // and Areas drops it.
         return std::vector{FrameOf(a, "SMPT"), FrameOf(b, "LNKP")};
     }},
    // A resized window is drawn whole; areas stay inside the window.
    {"resized", nullptr, [](State& s) { s.window.frame.right = SInt16(s.window.frame.right + 40); },
     [](const State&, const State& a) {
         const Point size = DesktopWindowSize(a.window);
         return std::vector{Rect{0, 0, size.v, size.h}};
     }},
    {"beyond the window", nullptr,
     [](State& s) {
         DisplayPane& pane = Find(s.window, "STL3");
         // Widening by 500 pushes the pane far past the window's right edge.
         pane.frame.right = SInt16(pane.frame.right + 500);
     },
     [](const State& b, const State&) {
         // Areas clips the new frame at the window's width; the old frame lies inside that cut and
         // is dropped, leaving one rectangle.
         Rect cut = FrameOf(b, "STL3");
         cut.right = DesktopWindowSize(b.window).h;
         return std::vector{cut};
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, DesktopDamageTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<DamageRow>& row) {
                             std::string name = row.param.rule;
                             // gtest names allow only letters, digits and underscores, so "bar
                             // value" becomes bar_value.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
