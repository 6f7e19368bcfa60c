/*
 * Checks the pane painter and the text helpers by painting windows onto test canvases and
 * comparing pixels. Most tests paint a window twice, once whole and once with Blank stripping its
 * panes, so any pixel that differs is ink the panes put there. Below gives a pane's frame in
 * canvas coordinates. ZoneAt probes the zones that Paint returns at chosen points to check which
 * event a click there would raise. The parameterised suites list one row per rule, and the last
 * two suites check DesktopDisplayText and DesktopText directly, without a canvas.
 */
#include "platform/windowserver/DesktopPainter.h"

#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/DesktopText.h"
#include "platform/windowserver/testing/DesktopTestCanvas.h"
#include "platform/windowserver/testing/DesktopTestWindow.h"
#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace DesktopTestWindow;
using Kind = DisplayPane::Kind;

// Keeps the window's frame and every other field but drops every pane, so a canvas painted from it
// is the background that painted panes are compared against.
DisplayWindow Blank(const DisplayWindow& window) {
    DisplayWindow blank = window;
    blank.panes.clear();
    return blank;
}

// LinkInfoPanel supplies only the frame and the other window fields; the given panes replace all
// of its own, so each test sees just the panes it builds.
DisplayWindow WindowWith(std::vector<DisplayPane> panes) {
    DisplayWindow window = LinkInfoPanel();
    window.panes = std::move(panes);
    return window;
}

// Returns the first zone in list order whose box holds the point, not the smallest one, or null
// when none does. So when a test finds a menu item's zone over a pane, the menu's zones come
// earlier in the list.
const DesktopHitZone* ZoneAt(const std::vector<DesktopHitZone>& zones, int x, int y) {
    for (const DesktopHitZone& zone : zones)
        if (Inside(zone.box, x, y)) return &zone;
    return nullptr;
}

// Three checks on one painting. No pixel is left kMagenta. Each non-empty text pane leaves more
// than 20 pixels of ink in its frame. Below the menu bar, no pixel outside the frames of non-View
// panes differs from the blank painting. View frames are not in that skip list, so they must show
// no ink either.
TEST(DesktopPainterTest, CoversTheWindowAndDrawsTextsInkOnlyWithinTheirFrames) {
    const DisplayWindow window = LinkInfoPanel();
    Canvas painted(window), blank(window);
    painted.Paint(window);
    blank.Paint(Blank(window));
    // The canvas is as wide as the window's frame and taller by the menu bar's height.
    EXPECT_EQ(painted.Size().h, window.frame.right - window.frame.left);
    EXPECT_EQ(painted.Size().v, window.frame.bottom - window.frame.top + kDesktopMenuBarHeight);

    int unpainted = 0;
    painted.ForEach({0, 0, painted.Size().v, painted.Size().h},
                    [&](int x, int y) { unpainted += painted.At(x, y) == kMagenta; });
    EXPECT_EQ(unpainted, 0);

    for (const DisplayPane& pane : window.panes) {
        if (pane.kind != Kind::Text || pane.text.empty()) continue;
        EXPECT_GT(painted.Differences(blank, Below(pane.frame)), 20)
            << FourCCToString(pane.paneID) << " " << pane.text;
    }

    int strayInk = 0;
    // The scan starts at kDesktopMenuBarHeight, so the menu bar strip is left out.
    painted.ForEach({kDesktopMenuBarHeight, 0, painted.Size().v, painted.Size().h},
                    [&](int x, int y) {
                        for (const DisplayPane& pane : window.panes)
                            if (pane.kind != Kind::View && Inside(Below(pane.frame), x, y)) return;
                        strayInk += painted.At(x, y) != blank.At(x, y);
                    });
    EXPECT_EQ(strayInk, 0);
}

// One wrapping case: rows is how many cell rows tall the pane is, and secondLine is whether ink is
// expected in the cell row under the first.
struct LinesRow {
    const char* rule;
    std::string text;
    int rows;
    bool secondLine;
};

// gtest prints a parameter through this overload, so a failing row is named by its rule rather
// than dumped as bytes.
void PrintTo(const LinesRow& row, std::ostream* out) {
    *out << row.rule;
}

class DesktopTextLinesTest : public testing::TestWithParam<LinesRow> {};

// The pane starts at cell row 2. The first check wants ink in that row; the second wants ink one
// row lower exactly when the row says so. With rows of 1 the pane is under two line heights, so
// the painter lays the text out as one fitted line and the long sentence cannot spill into row 3.
TEST_P(DesktopTextLinesTest, BreaksWhereThePaneHasRoom) {
    const LinesRow& row = GetParam();
    const DisplayWindow window =
        WindowWith({Pane(Kind::Text, "TEXT", Cells(1, 2, 20, row.rows), row.text)});
    Canvas painted(window), blank(window);
    painted.Paint(window);
    blank.Paint(Blank(window));
    const Rect first = Below(Cells(1, 2, 20));
    const Rect second = Below(Cells(1, 3, 20));
    EXPECT_GT(painted.Differences(blank, first), 20);
    EXPECT_EQ(painted.Differences(blank, second) > 0, row.secondLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DesktopTextLinesTest,
    testing::Values(
        // A carriage return or a line feed starts a new line.
        LinesRow{"return", "Connect\rNo Connect", 2, true},
        LinesRow{"line feed", "Connect\nNo Connect", 2, true},
        // Long text wraps at words within the pane's width.
        LinesRow{"wrapped", "Values are read from the modem once a second.", 2, true},
        LinesRow{"short", "Connect", 2, false},
        // A pane one line tall keeps to one line.
        LinesRow{"one line", "Values are read from the modem once a second.", 1, false}),
    [](const testing::TestParamInfo<LinesRow>& row) {
        // gtest test names may hold only letters, digits and underscores, so spaces become
        // underscores; for example "line feed" becomes line_feed.
        std::string name = row.param.rule;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// For each chosen value 1, 2 and 3, the three SelectValue zones are the tabs. The chosen tab must
// be more than half accent rather than all of it, because the fill is clipped to the selector's
// rounded outline and its title is drawn on top. Every other tab must have no accent at all.
TEST(DesktopPainterTest, HighlightsTheChosenTabOnly) {
    for (const SInt32 chosen : {1, 2, 3}) {
        const DisplayWindow window = LinkInfoPanel(chosen);
        Canvas canvas(window);
        const auto zones = canvas.Paint(window);
        int tabs = 0;
        for (const DesktopHitZone& zone : zones) {
            if (zone.event.kind != ScreenEvent::Kind::SelectValue) continue;
            ++tabs;
            const int accent = canvas.Accent(zone.box);
            const int area = (zone.box.right - zone.box.left) * (zone.box.bottom - zone.box.top);
            if (zone.event.value == chosen)
                EXPECT_GT(accent, area / 2) << "chosen " << chosen;
            else
                EXPECT_EQ(accent, 0) << "tab " << zone.event.value << ", chosen " << chosen;
        }
        EXPECT_EQ(tabs, 3);
    }
}

// A named pane of one kind, painted once enabled and once disabled.
struct DisabledRow {
    const char* kind;
    DisplayPane pane;
};

void PrintTo(const DisabledRow& row, std::ostream* out) {
    *out << row.kind;
}

class DesktopDisabledTest : public testing::TestWithParam<DisabledRow> {};

// The disabled painting must be brighter by more than 1 and must give no zones, since
// AddDesktopPaneZones returns before adding any zone for a disabled pane.
TEST_P(DesktopDisabledTest, IsLighterThanEnabled) {
    DisplayPane pane = GetParam().pane;
    Canvas enabled(WindowWith({pane}));
    enabled.Paint(WindowWith({pane}));
    pane.enabled = false;
    Canvas disabled(WindowWith({pane}));
    const auto zones = disabled.Paint(WindowWith({pane}));
    EXPECT_GT(disabled.Brightness(Below(pane.frame)), enabled.Brightness(Below(pane.frame)) + 1);
    EXPECT_TRUE(zones.empty()) << "a disabled control takes no clicks";
}

// Sets all three fields whatever the kind, so one helper serves every row: a button reads value 1
// as on, a bar shows 60 of 0..100, and a selector gets three titles with the first chosen.
DisplayPane WithValue(DisplayPane pane, SInt32 value) {
    pane.value = value;
    pane.maxValue = 100;
    pane.tabTitles = {"Link Info", "Setup", "About"};
    return pane;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DesktopDisabledTest,
    testing::Values(
        DisabledRow{"Text", Pane(Kind::Text, "TEXT", Cells(1, 2, 20), "Signal strength")},
        DisabledRow{"Button", WithValue(Pane(Kind::Button, "ONB1", Cells(29, 2, 5), "ON"), 1)},
        DisabledRow{"Bar", WithValue(Pane(Kind::Bar, "STS3", Cells(47, 2, 22)), 60)},
        DisabledRow{"Tabs", WithValue(Pane(Kind::Tabs, "SMPT", Cells(0, 0, 72)), 1)}),
    [](const testing::TestParamInfo<DisabledRow>& row) { return std::string(row.param.kind); });

// Paints the same button four ways and requires each image to differ from every earlier one. Off,
// pressed and focused all have value 0, so only the view's pressedPane or focusedPane tells them
// apart. In the painter, pressed wins over on for the fill, and focus adds a ring.
TEST(DesktopPainterTest, ButtonsShowTheirStateAndLooks) {
    struct Look {
        const char* name;
        SInt32 value;
        DesktopView view;
    };
    const Look looks[] = {{"off", 0, {}},
                          {"on", 1, {}},
                          {"pressed", 0, {.pressedPane = FourCC("APPL")}},
                          {"focused", 0, {.focusedPane = FourCC("APPL")}}};
    std::vector<std::vector<UInt32>> images;
    for (const Look& look : looks) {
        DisplayPane button = Pane(Kind::Button, "APPL", Cells(29, 2, 8), "Apply");
        button.value = look.value;
        const DisplayWindow window = WindowWith({button});
        Canvas canvas(window);
        canvas.Paint(window, {}, look.view);
        std::vector<UInt32> pixels;
        canvas.ForEach(Below(button.frame),
                       [&](int x, int y) { pixels.push_back(canvas.At(x, y)); });
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_NE(pixels, images[i]) << look.name << " looks like " << looks[i].name;
        images.push_back(std::move(pixels));
    }
}

// Counts accent pixels along the one-pixel row through the bar's middle and expects that count to
// equal the filled part of the width, within 8 pixels. Worked rows: 60 in 50..70 gives
// (60-50)/(70-50) = 0.5. Values 150 and -5 clamp to 1 and 0. 3 in 3..3 has no range and is drawn
// empty.
TEST(DesktopPainterTest, BarFillsInProportionToItsValue) {
    struct Row {
        SInt32 value, minValue, maxValue;
        double part;
    };
    const Row rows[] = {{0, 0, 100, 0},   {25, 0, 100, 0.25}, {75, 0, 100, 0.75}, {100, 0, 100, 1},
                        {150, 0, 100, 1}, {-5, 0, 100, 0},    {60, 50, 70, 0.5},  {3, 3, 3, 0}};
    for (const Row& row : rows) {
        DisplayPane bar = Pane(Kind::Bar, "STS3", Cells(20, 2, 25));
        bar.value = row.value;
        bar.minValue = row.minValue;
        bar.maxValue = row.maxValue;
        const DisplayWindow window = WindowWith({bar});
        Canvas canvas(window);
        canvas.Paint(window);
        const Rect frame = Below(bar.frame);
        const int middle = (frame.top + frame.bottom) / 2;
        const int filled =
            canvas.Accent({SInt16(middle), frame.left, SInt16(middle + 1), frame.right});
        EXPECT_NEAR(filled, row.part * (frame.right - frame.left), 8)
            << row.value << " in " << row.minValue << ".." << row.maxValue;
    }
}

// With menu 2 open, checks each item's row for a mark on the left and a key equivalent on the
// right, and checks that a click at its centre raises its command. ZoneAt takes the first matching
// zone, and the menu lies over the panel's panes, so passing also shows that the menu's zones come
// before the pane zones.
TEST(DesktopPainterTest, OpenMenuShowsItemsMarksAndKeysAndTakesClicksFirst) {
    const DisplayWindow window = LinkInfoPanel();
    const std::vector<DisplayMenu> menus = Menus();
    const DesktopView view{.openMenu = 2};
    Canvas open(window);
    const auto zones = open.Paint(window, menus, view);
    // The result is dereferenced without a check, so the test needs menus to have an entry at
    // index 2.
    const DesktopOpenMenu geometry = *DesktopOpenMenuAt(menus, 2, open.Size().h);

    const std::vector<DisplayMenuItem>& items = menus[2].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Rect& row = geometry.items[i];
        SCOPED_TRACE(items[i].separator ? "separator" : items[i].text);
        if (!items[i].separator) {
            // Paper is sampled three pixels in from the row's right end and one pixel below its
            // top; ink is any pixel of a different colour.
            const UInt32 paper = open.At(row.right - 3, row.top + 1);
            auto ink = [&](const Rect& box) {
                int count = 0;
                open.ForEach(box, [&](int x, int y) { count += open.At(x, y) != paper; });
                return count;
            };
            // The left strip, from 2 to 20 pixels in, must hold more than 20 ink pixels exactly
            // when the item has a mark. The right strip, 48 pixels ending 2 short of the edge,
            // must do the same exactly when the item has a key equivalent.
            EXPECT_EQ(ink({row.top, SInt16(row.left + 2), row.bottom, SInt16(row.left + 20)}) > 20,
                      items[i].mark != 0);
            EXPECT_EQ(ink({row.top, SInt16(row.right - 50), row.bottom, SInt16(row.right - 2)}) >
                          20,
                      items[i].keyEquivalent != 0);
        }
        // An enabled item's point answers its command, even where it lies over a pane.
        const DesktopHitZone* zone =
            ZoneAt(zones, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
        if (items[i].enabled && !items[i].separator) {
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(zone->event, (ScreenEvent{.kind = ScreenEvent::Kind::Command,
                                                .command = items[i].command}));
        } else {
            // A disabled item or a separator may lie over some other zone, such as a pane's, but
            // must not raise a command.
            EXPECT_TRUE(zone == nullptr || zone->event.kind != ScreenEvent::Kind::Command);
        }
    }
    // The disabled "Frame Error Rate" is lighter than the enabled "Link Speed" beside it.
    EXPECT_GT(open.Brightness(geometry.items[2]), open.Brightness(geometry.items[1]) + 1);
}

// On the setup panel with RESE disabled, each enabled button's centre hits its ClickPane zone and
// RESE's centre hits nothing. Each menu title opens its menu by index. The three SMPT tabs are
// numbered 1 to 3, do not overlap, and each holds its title's ink.
TEST(DesktopPainterTest, ZonesLandOnWhatTheyName) {
    DisplayWindow window = SetupPanel();
    Find(window, "RESE").enabled = false;
    const std::vector<DisplayMenu> menus = Menus();
    Canvas canvas(window);
    const auto zones = canvas.Paint(window, menus);
    auto centre = [](const Rect& box) {
        return std::pair{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    };

    for (const char* id : {"ONB1", "OFF2", "APPL"}) {
        const auto [x, y] = centre(Below(Find(window, id).frame));
        const DesktopHitZone* zone = ZoneAt(zones, x, y);
        ASSERT_NE(zone, nullptr) << id;
        EXPECT_EQ(zone->event, (ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                                            .windowID = kWindowID,
                                            .paneID = Find(window, id).paneID}));
    }
    const auto [resetX, resetY] = centre(Below(Find(window, "RESE").frame));
    // No zone at all may cover the disabled button, not even another pane's.
    EXPECT_EQ(ZoneAt(zones, resetX, resetY), nullptr) << "disabled";

    const std::vector<Rect> titles = DesktopMenuTitles(menus);
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const auto [x, y] = centre(titles[i]);
        const DesktopHitZone* zone = ZoneAt(zones, x, y);
        ASSERT_NE(zone, nullptr) << menus[i].title;
        EXPECT_EQ(zone->event,
                  (ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = int(i)}));
    }

    // Each tab's zone holds its title's ink, left to right in value order.
    Canvas blank(window);
    blank.Paint(Blank(window), menus);
    std::vector<DesktopHitZone> tabs;
    for (const DesktopHitZone& zone : zones)
        if (zone.event.kind == ScreenEvent::Kind::SelectValue) tabs.push_back(zone);
    // Sorting by value makes the checks independent of the order in which the zones were added.
    std::sort(tabs.begin(), tabs.end(),
              [](const auto& a, const auto& b) { return a.event.value < b.event.value; });
    ASSERT_EQ(tabs.size(), 3u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i].event.value, SInt32(i + 1));
        EXPECT_EQ(tabs[i].event.paneID, FourCC("SMPT"));
        EXPECT_GT(canvas.Differences(blank, tabs[i].box), 30) << tabs[i].event.value;
        if (i > 0) {
            // Boxes may touch but not overlap; DesktopTabBoxes starts each box at the previous
            // box's right edge, so equality is the usual case.
            EXPECT_GE(tabs[i].box.left, tabs[i - 1].box.right);
        }
    }
}

// A 12-cell selector is too narrow for its three titles. DesktopTabBoxes cuts the box that crosses
// the frame's edge and drops the rest, so there is at least one zone but fewer than three, and
// none reaches past the frame. The chosen value 3 may belong to a tab that was dropped.
TEST(DesktopPainterTest, TabsThatDoNotFitTakeNoClicksOutsideTheSelector) {
    DisplayPane narrow = Pane(Kind::Tabs, "SMPT", Cells(2, 0, 12));
    narrow.tabTitles = {"Link Info", "Setup", "About"};
    narrow.value = 3;
    Canvas canvas(WindowWith({narrow}));
    const auto zones = canvas.Paint(WindowWith({narrow}));
    const Rect frame = Below(narrow.frame);
    ASSERT_FALSE(zones.empty());
    EXPECT_LT(zones.size(), 3u);
    for (const DesktopHitZone& zone : zones) {
        EXPECT_GE(zone.box.left, frame.left) << zone.event.value;
        EXPECT_LE(zone.box.right, frame.right) << zone.event.value;
    }
}

// Painting clipped to the ONB3 frame must match the whole painting inside the clip and leave every
// pixel outside it kMagenta. It must still return the same zone events in the same order, because
// zones do not depend on the clip.
TEST(DesktopPainterTest, PaintsOnlyWithinTheClipButReturnsEveryZone) {
    const DisplayWindow window = SetupPanel();
    const std::vector<DisplayMenu> menus = Menus();
    Canvas whole(window), part(window);
    const auto allZones = whole.Paint(window, menus);
    const Rect clip = Below(Find(window, "ONB3").frame);
    const auto zones = part.Paint(window, menus, {}, clip);
    ASSERT_EQ(zones.size(), allZones.size());
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ(zones[i].event, allZones[i].event);

    part.ForEach({0, 0, part.Size().v, part.Size().h}, [&](int x, int y) {
        if (Inside(clip, x, y))
            ASSERT_EQ(part.At(x, y), whole.At(x, y)) << x << "," << y;
        else
            ASSERT_EQ(part.At(x, y), kMagenta) << x << "," << y;
    });
}

// Each row traces one rule of DesktopDisplayText. Literals are split after \x01 and \xff because a
// hex escape would otherwise swallow the following c or b. The row with \0 passes its length
// because an embedded NUL would end a C string early.
TEST(DesktopDisplayTextTest, GivesPangoValidTextWithBreaksKept) {
    struct Row {
        std::string in;
        std::string out;
    };
    const Row rows[] = {
        {"Connect", "Connect"},
        {"Connect\rNo\nConnect", "Connect\rNo\nConnect"},
        // Other control characters draw as blanks.
        {std::string("a\tb\x01"
                     "c\x7f",
                     6),
         "a b c "},
        {std::string("x\0y", 3), "x y"},
        // The Apple menu's title character.
        {"\x14", "\u2630"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        // Bytes that are no UTF-8 become the replacement character.
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"\xc3", "\xef\xbf\xbd"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DesktopDisplayText(row.in), row.out) << row.in;
}

} // namespace

namespace {

// A line that already fits must come back from Fitted at its regular width, and a wider line must
// fit once Fitted switches it to the condensed font. The final check confirms that "DOWN:" really
// is wider than 40 pixels, so at least one row takes the condensing branch.
TEST(DesktopTextTest, CondensesOnlyALineThatIsWiderThanItsRoom) {
    const DesktopText& text = DesktopText::Shared();
    struct Row {
        std::string line;
        int width;
    };
    // Frames give about 8 pixels a character, less than capitals take in the regular font.
    const Row rows[] = {{"DOWN:", 40}, {"Connect", 56}, {"Current data rate (kbit/s)", 208}};
    for (const Row& row : rows) {
        const int regular = text.Width(row.line);
        const int fitted = DesktopText::Width(text.Fitted(row.line, row.width).get());
        if (regular <= row.width)
            EXPECT_EQ(fitted, regular) << row.line;
        else
            EXPECT_LE(fitted, row.width) << row.line << " is " << regular << " wide";
    }
    EXPECT_GT(text.Width("DOWN:"), 40) << "the first row tests nothing";
}

} // namespace
