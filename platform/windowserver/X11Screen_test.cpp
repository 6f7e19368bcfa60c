#include "platform/windowserver/X11Screen.h"

#include "platform/windowserver/testing/ScreenEventPrinter.h"
#include "platform/windowserver/testing/TestTrayManager.h"
#include "platform/windowserver/testing/X11TestClient.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

namespace {

constexpr UInt32 kMainID = 7;
constexpr SInt32 cmd_Close = 4;
constexpr SInt32 cmd_Toggle = SInt32(FourCC("MUSS"));

DisplayPane Pane(DisplayPane::Kind kind, const char (&id)[5], Rect frame, std::string text = "") {
    DisplayPane pane;
    pane.kind = kind;
    pane.paneID = FourCC(id);
    pane.frame = frame;
    pane.text = std::move(text);
    return pane;
}

// A status window: the selector on its first tab, a text and a button, below two menus.
DisplayState StatusState() {
    DisplayState state;
    state.menus = {{"File", {{"Close", cmd_Close, 'W', true}}},
                   {"Display", {{"Signal Strength", cmd_Toggle, 'S', true, 18}}}};
    DisplayWindow window;
    window.windowID = kMainID;
    window.title = "Kolvex Status";
    window.frame = Rect{60, 80, 300, 400};
    window.hasCloseBox = true;
    window.active = true;
    DisplayPane tabs = Pane(DisplayPane::Kind::Tabs, "SMPT", Rect{8, 8, 32, 312});
    tabs.tabTitles = {"Link Info", "Setup", "About"};
    tabs.value = 1;
    tabs.maxValue = 3;
    window.panes = {
        tabs,
        Pane(DisplayPane::Kind::Text, "TEXT", Rect{48, 16, 88, 300}, "Signal Strength\rExcellent"),
        Pane(DisplayPane::Kind::Button, "APPL", Rect{200, 16, 222, 96}, "Apply")};
    state.windows = {window};
    return state;
}

DockTileImage Tile(UInt8 red) {
    DockTileImage image{128, 128, {}};
    for (int i = 0; i < 128 * 128; ++i)
        image.rgba.insert(image.rgba.end(), {red, 40, 40, 255});
    return image;
}

class X11ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        mServer = std::make_unique<XvfbServer>();
        screen = std::make_unique<X11Screen>(mServer->Display().c_str());
        client = std::make_unique<X11TestClient>(mServer->Display());
    }
    void TearDown() override {
        client.reset();
        screen.reset();
        tray.reset();
        mServer.reset();
    }

    void StopServer() { mServer.reset(); }
    void StartTray() { tray = std::make_unique<TestTrayManager>(mServer->Display()); }

    // Lets the screen and the tray handle what comes until done() holds (five seconds at
    // most); the screen's events are kept in events.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (auto event = screen->WaitEvent(1)) events.push_back(*event);
            if (tray) tray->Serve();
            if (done()) return true;
        }
        return false;
    }
    // The next event of the screen; nullopt when none comes within the limit.
    std::optional<ScreenEvent>
    NextEvent(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const std::size_t before = events.size();
        PumpUntil([&] { return events.size() > before; }, limit);
        if (events.size() == before) return std::nullopt;
        const ScreenEvent event = events[before];
        events.erase(events.begin() + std::ptrdiff_t(before));
        return event;
    }

    xcb_window_t ShowMain(const DisplayState& state) {
        screen->Present(state);
        const xcb_window_t window = screen->WindowOf(kMainID);
        EXPECT_TRUE(PumpUntil([&] { return client->IsViewable(window); }));
        return window;
    }

    // Presents the state under a new title and waits until the server shows it: the screen's
    // requests before it have then been carried out too.
    void PresentAndSettle(DisplayState& state) {
        state.windows[0].title = "Presentation " + std::to_string(++mPresentations);
        screen->Present(state);
        const xcb_window_t window = screen->WindowOf(state.windows[0].windowID);
        EXPECT_TRUE(PumpUntil([&] {
            return client->StringProperty(window, "_NET_WM_NAME") == state.windows[0].title;
        }));
    }

    Rect ZoneOf(ScreenEvent::Kind kind, SInt32 valueOrIndex) {
        for (const DesktopHitZone& zone : screen->HitZones(kMainID))
            if (zone.event.kind == kind &&
                (kind == ScreenEvent::Kind::SelectValue ? zone.event.value : zone.event.index) ==
                    valueOrIndex)
                return zone.box;
        ADD_FAILURE() << "no zone";
        return Rect{};
    }
    Rect PaneZone(const char (&id)[5]) {
        for (const DesktopHitZone& zone : screen->HitZones(kMainID))
            if (zone.event.kind == ScreenEvent::Kind::ClickPane && zone.event.paneID == FourCC(id))
                return zone.box;
        ADD_FAILURE() << "no zone for " << id;
        return Rect{};
    }
    void ClickIn(xcb_window_t window, const Rect& box) {
        client->Click(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }

    std::unique_ptr<X11Screen> screen;
    std::unique_ptr<X11TestClient> client;
    std::unique_ptr<TestTrayManager> tray;
    std::vector<ScreenEvent> events;

private:
    std::unique_ptr<XvfbServer> mServer;
    int mPresentations = 0;
};

TEST_F(X11ScreenTest, AWindowShowsWithItsTitleAndSize) {
    const DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    EXPECT_EQ(client->StringProperty(window, "_NET_WM_NAME"), "Kolvex Status");
    EXPECT_EQ(client->StringProperty(window, "WM_NAME"), "Kolvex Status");
    const Point size = DesktopWindowSize(state.windows[0]);
    EXPECT_EQ(client->Size(window), std::make_pair(int(size.h), int(size.v)));

    DisplayState renamed = state;
    renamed.windows[0].title = "Renamed";
    screen->Present(renamed);
    EXPECT_TRUE(
        PumpUntil([&] { return client->StringProperty(window, "_NET_WM_NAME") == "Renamed"; }));
}

// The mean colour of a box of the picture.
std::array<double, 3> MeanColour(const X11Pixels& pixels, const Rect& box) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++count)
            for (int c = 0; c < 3; ++c)
                sum[std::size_t(c)] += double(pixels.At(x, y) >> (16 - 8 * c) & 0xFF);
    for (double& channel : sum)
        channel /= count > 0 ? count : 1;
    return sum;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::size_t ColoursIn(const X11Pixels& pixels, const Rect& box) {
    std::set<UInt32> colours;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            colours.insert(pixels.At(x, y));
    return colours.size();
}

TEST_F(X11ScreenTest, AScreenshotShowsTheChosenTabAndTheText) {
    const xcb_window_t window = ShowMain(StatusState());
    const Rect chosen = ZoneOf(ScreenEvent::Kind::SelectValue, 1);
    const Rect other = ZoneOf(ScreenEvent::Kind::SelectValue, 2);
    const Rect text{SInt16(48 + kDesktopMenuBarHeight), 16, SInt16(88 + kDesktopMenuBarHeight),
                    300};
    X11Pixels pixels;
    // The server may show the window a moment before it has the screen's drawing.
    PumpUntil([&] {
        pixels = client->Capture(window);
        return pixels.width > 0 &&
               Distance(MeanColour(pixels, chosen), MeanColour(pixels, other)) > 20 &&
               ColoursIn(pixels, text) > 2;
    });
    ASSERT_GT(pixels.width, 0);
    EXPECT_GT(Distance(MeanColour(pixels, chosen), MeanColour(pixels, other)), 20.0)
        << "the chosen tab looks like the others";
    EXPECT_GT(ColoursIn(pixels, text), 2u) << "the text pane has no ink";
}

TEST_F(X11ScreenTest, ClicksReportWhatTheyHit) {
    const DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    ClickIn(window, ZoneOf(ScreenEvent::Kind::SelectValue, 2));
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                                        .windowID = kMainID,
                                        .paneID = FourCC("SMPT"),
                                        .value = 2}));
    // A button clicks when the mouse is released on it.
    ClickIn(window, PaneZone("APPL"));
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                                        .windowID = kMainID,
                                        .paneID = FourCC("APPL")}));
    // Released elsewhere, it does not.
    const Rect apply = PaneZone("APPL");
    client->Drag(window, apply.left + 2, apply.top + 2, apply.right + 40, apply.bottom + 10);
    EXPECT_EQ(NextEvent(std::chrono::milliseconds(500)), std::nullopt);
    ClickIn(window, ZoneOf(ScreenEvent::Kind::MenuOpening, 1));
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = 1}));
    // The open menu's item, once the menu shows with its fresh states.
    screen->Present(state);
    const std::vector<DesktopHitZone> zones = screen->HitZones(kMainID);
    const auto item = std::find_if(zones.begin(), zones.end(), [](const DesktopHitZone& zone) {
        return zone.event.kind == ScreenEvent::Kind::Command;
    });
    ASSERT_NE(item, zones.end());
    ClickIn(window, item->box);
    EXPECT_EQ(NextEvent(),
              (ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = cmd_Toggle}));
}

struct KeyEquivalentRow {
    const char* name;
    bool enabledWhenAsked;
    std::optional<ScreenEvent> then;
};

class X11KeyEquivalentTest : public X11ScreenTest,
                             public testing::WithParamInterface<KeyEquivalentRow> {};

// Ctrl+S names the Display menu's item: the menu's fresh states decide whether it acts.
TEST_P(X11KeyEquivalentTest, ActsOnTheItemStatesOfTheMenuOpening) {
    DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    client->Focus(window);
    client->Type(XK_s, {XK_Control_L});
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = 1}));
    state.menus[1].items[0].enabled = GetParam().enabledWhenAsked;
    screen->Present(state);
    EXPECT_EQ(screen->WaitEvent(1), GetParam().then);
}

INSTANTIATE_TEST_SUITE_P(Rows, X11KeyEquivalentTest,
                         testing::Values(KeyEquivalentRow{"enabled", true,
                                                          ScreenEvent{
                                                              .kind = ScreenEvent::Kind::Command,
                                                              .command = cmd_Toggle}},
                                         KeyEquivalentRow{"disabled", false, std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Keystroke {
    xcb_keysym_t key;
    std::vector<xcb_keysym_t> held;
};

struct KeyboardRow {
    const char* name;
    std::vector<Keystroke> keys;
    std::vector<ScreenEvent> events;
};

class X11KeyboardTest : public X11ScreenTest, public testing::WithParamInterface<KeyboardRow> {};

// The keys a desktop user expects; the selector has the focus first. After each event the
// state is presented again, as the framework does.
TEST_P(X11KeyboardTest, ReportsWhatTheKeysAskFor) {
    const DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    client->Focus(window);
    std::vector<ScreenEvent> seen;
    for (const Keystroke& stroke : GetParam().keys) {
        client->Type(stroke.key, stroke.held);
        // The key has reached the server when Type returns: what it brings comes at once.
        while (const auto event = NextEvent(std::chrono::milliseconds(500))) {
            seen.push_back(*event);
            screen->Present(state);
        }
    }
    EXPECT_EQ(seen, GetParam().events);
}

const ScreenEvent kOpenFile{.kind = ScreenEvent::Kind::MenuOpening, .index = 0};
const ScreenEvent kOpenDisplay{.kind = ScreenEvent::Kind::MenuOpening, .index = 1};
const ScreenEvent kApply{
    .kind = ScreenEvent::Kind::ClickPane, .windowID = kMainID, .paneID = FourCC("APPL")};

INSTANTIATE_TEST_SUITE_P(
    Rows, X11KeyboardTest,
    testing::Values(
        // F10 opens the first menu, Alt+letter the menu of that initial.
        KeyboardRow{"f10", {{XK_F10, {}}}, {kOpenFile}},
        KeyboardRow{"alt_letter", {{XK_d, {XK_Alt_L}}}, {kOpenDisplay}},
        // In a menu the arrows go to the next menu; Enter chooses the highlighted item.
        KeyboardRow{"menu_right", {{XK_F10, {}}, {XK_Right, {}}}, {kOpenFile, kOpenDisplay}},
        KeyboardRow{
            "menu_enter",
            {{XK_F10, {}}, {XK_Return, {}}},
            {kOpenFile, ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = cmd_Close}}},
        KeyboardRow{
            "menu_escape_closes", {{XK_F10, {}}, {XK_Escape, {}}, {XK_Return, {}}}, {kOpenFile}},
        // Tab and Shift+Tab move the focus (wrapping), Space and Enter press the button.
        KeyboardRow{"tab_space", {{XK_Tab, {}}, {XK_space, {}}}, {kApply}},
        KeyboardRow{"shift_tab_enter", {{XK_Tab, {XK_Shift_L}}, {XK_Return, {}}}, {kApply}},
        // The arrows on the selector choose the next tab, within its range.
        KeyboardRow{"selector_arrows",
                    {{XK_Left, {}}, {XK_Right, {}}},
                    {ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                                 .windowID = kMainID,
                                 .paneID = FourCC("SMPT"),
                                 .value = 2}}}),
    [](const auto& row) { return std::string(row.param.name); });

class X11TileTest : public X11ScreenTest, public testing::WithParamInterface<bool> {};

// Closed with the window manager's message, the window hides; the tile stays in sight, in
// the tray when one runs, else in a window of its own, and a click on it reopens.
TEST_P(X11TileTest, StaysInSightWhileTheWindowIsHidden) {
    const bool withTray = GetParam();
    if (withTray) StartTray();
    DisplayState state = StatusState();
    state.dockTileImage = Tile(200);
    const xcb_window_t window = ShowMain(state);
    EXPECT_EQ(screen->TileWindow(), 0u);

    client->SendDelete(window);
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::CloseBox, .windowID = kMainID}));
    DisplayState hidden = state;
    hidden.windows.clear();
    screen->Present(hidden);
    const xcb_window_t tile = screen->TileWindow();
    ASSERT_NE(tile, 0u);
    EXPECT_TRUE(PumpUntil([&] { return !client->IsViewable(window) && client->IsViewable(tile); }));
    EXPECT_EQ(screen->TileDocked(), withTray);
    if (withTray) {
        EXPECT_EQ(client->Parent(tile), tray->Id());
    } else {
        EXPECT_EQ(client->AtomProperty(tile, "_NET_WM_WINDOW_TYPE"),
                  std::vector<xcb_atom_t>{client->X().Atom("_NET_WM_WINDOW_TYPE_DOCK")});
    }
    EXPECT_FALSE(client->CardinalProperty(tile, "_NET_WM_ICON").empty());

    client->Click(tile, 10, 10);
    EXPECT_EQ(NextEvent(), ScreenEvent{.kind = ScreenEvent::Kind::Reopen});
    screen->Present(state);
    EXPECT_TRUE(PumpUntil([&] { return client->IsViewable(window); }));
    EXPECT_EQ(screen->TileWindow(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Trays, X11TileTest, testing::Bool(),
                         [](const auto& row) { return row.param ? "tray" : "no_tray"; });

// Without its display nobody can use the application: the screen says Quit, then only waits.
TEST_F(X11ScreenTest, ADisplayThatGoesAwayEndsTheApplication) {
    ShowMain(StatusState());
    client.reset();
    StopServer();
    EXPECT_EQ(screen->WaitEvent(60), ScreenEvent{.kind = ScreenEvent::Kind::Quit});
    EXPECT_EQ(screen->WaitEvent(1), std::nullopt);
    screen->Present(StatusState());
}

// A tray that starts while the tile is shown gets it; when the tray stops, the tile has a
// window of its own again.
TEST_F(X11ScreenTest, TheTileMovesWithTheTray) {
    DisplayState hidden = StatusState();
    ShowMain(hidden);
    hidden.windows.clear();
    screen->Present(hidden);
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(screen->TileWindow()); }));
    EXPECT_FALSE(screen->TileDocked());

    StartTray();
    EXPECT_TRUE(PumpUntil([&] {
        return screen->TileDocked() && client->Parent(screen->TileWindow()) == tray->Id() &&
               client->IsViewable(screen->TileWindow());
    }));

    tray.reset();
    EXPECT_TRUE(PumpUntil([&] {
        return !screen->TileDocked() && screen->TileWindow() != 0 &&
               client->IsViewable(screen->TileWindow());
    }));
    EXPECT_EQ(client->Parent(screen->TileWindow()), client->Root());
}

TEST_F(X11ScreenTest, TheIconFollowsTheTileImage) {
    DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    EXPECT_TRUE(client->CardinalProperty(window, "_NET_WM_ICON").empty());
    client->WatchProperties(window);

    state.dockTileImage = Tile(200);
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 1);
    const std::vector<UInt32> first = client->CardinalProperty(window, "_NET_WM_ICON");
    ASSERT_EQ(first.size(), 2u + 128 * 128 + 2 + 32 * 32);
    EXPECT_EQ(first[2], 0xFFC82828u);

    // The same pixels again leave the property alone.
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 0);

    state.dockTileImage = Tile(20);
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 1);
    EXPECT_EQ(client->CardinalProperty(window, "_NET_WM_ICON")[2], 0xFF142828u);
}

} // namespace
