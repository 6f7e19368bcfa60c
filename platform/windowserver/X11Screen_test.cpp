#include "platform/windowserver/X11Screen.h"

#include "platform/windowserver/testing/ScreenEventPrinter.h"
#include "platform/windowserver/testing/TestTrayManager.h"
#include "platform/windowserver/testing/X11TestClient.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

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
public:
    void SetUp() override {
        mServer = std::make_unique<XvfbServer>(ServerScreen(), ServerOptions());
        client = std::make_unique<X11TestClient>(mServer->Display());
        SetUpResources(*client);
        screen = std::make_unique<X11Screen>(mServer->Display().c_str());
    }
    // The server's width x height x depth.
    virtual std::string ServerScreen() const { return "1024x768x24"; }
    virtual std::vector<std::string> ServerOptions() const { return {}; }
    // The resource database the screen finds when it starts.
    virtual void SetUpResources(X11TestClient&) {}
    void TearDown() override {
        client.reset();
        screen.reset();
        tray.reset();
        mServer.reset();
    }

    void StopServer() { mServer.reset(); }
    void StartTray(TestTrayManager::Sizing sizing = TestTrayManager::Sizing::AsItIs) {
        tray = std::make_unique<TestTrayManager>(mServer->Display(), sizing);
    }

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

    const std::string& Display() const { return mServer->Display(); }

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

// The status window as the server shows it: the chosen tab stands out, the text has ink.
void ExpectTheStatusWindowDrawn(X11ScreenTest& test, xcb_window_t window, const Rect& chosen,
                                const Rect& other) {
    const Rect text{SInt16(48 + kDesktopMenuBarHeight), 16, SInt16(88 + kDesktopMenuBarHeight),
                    300};
    X11Pixels pixels;
    // The server may show the window a moment before it has the screen's drawing.
    test.PumpUntil([&] {
        pixels = test.client->Capture(window);
        return pixels.width > 0 &&
               Distance(MeanColour(pixels, chosen), MeanColour(pixels, other)) > 20 &&
               ColoursIn(pixels, text) > 2;
    });
    ASSERT_GT(pixels.width, 0) << "nothing to capture";
    EXPECT_GT(Distance(MeanColour(pixels, chosen), MeanColour(pixels, other)), 20.0)
        << "the chosen tab looks like the others";
    EXPECT_GT(ColoursIn(pixels, text), 2u) << "the text pane has no ink";
}

TEST_F(X11ScreenTest, AScreenshotShowsTheChosenTabAndTheText) {
    const xcb_window_t window = ShowMain(StatusState());
    ExpectTheStatusWindowDrawn(*this, window, ZoneOf(ScreenEvent::Kind::SelectValue, 1),
                               ZoneOf(ScreenEvent::Kind::SelectValue, 2));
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
    // The open menu's item, in the menu's window once it shows with its fresh states.
    screen->Present(state);
    const xcb_window_t menu = screen->MenuWindow();
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(menu); }));
    const std::vector<DesktopHitZone> zones = screen->MenuZones();
    const auto item = std::find_if(zones.begin(), zones.end(), [](const DesktopHitZone& zone) {
        return zone.event.kind == ScreenEvent::Kind::Command;
    });
    ASSERT_NE(item, zones.end());
    ClickIn(menu, item->box);
    EXPECT_EQ(NextEvent(),
              (ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = cmd_Toggle}));
    // Chosen, the menu closes; a click outside an open menu only closes it.
    screen->Present(state);
    EXPECT_TRUE(PumpUntil([&] { return !client->IsViewable(menu); }));
    ClickIn(window, ZoneOf(ScreenEvent::Kind::MenuOpening, 1));
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = 1}));
    screen->Present(state);
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(menu); }));
    client->Click(client->Root(), 900, 700);
    EXPECT_TRUE(PumpUntil([&] { return !client->IsViewable(menu); }));
    EXPECT_EQ(NextEvent(std::chrono::milliseconds(300)), std::nullopt);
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

enum class Tray { None, AsItIs, FromHints };

class X11TileTest : public X11ScreenTest, public testing::WithParamInterface<Tray> {};

// Closed with the window manager's message, the window hides; the tile stays in sight, in
// the tray when one runs, else in a window of its own, and a click on it reopens. In a tray
// that sizes its icons from their hints the tile asks for a square and is drawn at the size
// the tray gives it.
TEST_P(X11TileTest, StaysInSightWhileTheWindowIsHidden) {
    const Tray kind = GetParam();
    if (kind != Tray::None)
        StartTray(kind == Tray::FromHints ? TestTrayManager::Sizing::FromHints
                                          : TestTrayManager::Sizing::AsItIs);
    DisplayState state = StatusState();
    state.SetTile(Tile(200));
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
    EXPECT_EQ(screen->TileDocked(), kind != Tray::None);
    if (kind != Tray::None) {
        EXPECT_EQ(client->Parent(tile), tray->Id());
    } else {
        EXPECT_EQ(client->AtomProperty(tile, "_NET_WM_WINDOW_TYPE"),
                  std::vector<xcb_atom_t>{client->X().Atom("_NET_WM_WINDOW_TYPE_DOCK")});
    }
    EXPECT_FALSE(client->CardinalProperty(tile, "_NET_WM_ICON").empty());
    if (kind == Tray::FromHints) {
        EXPECT_TRUE(PumpUntil([&] {
            return client->Size(tile) ==
                   std::make_pair(int(X11TileWindow::kTrayIconSize), TestTrayManager::kIconHeight);
        })) << "sized " << client->Size(tile).first << "x" << client->Size(tile).second;
    }
    // The tile fills the middle of its window, as large as fits; white is left beside it.
    X11Pixels pixels;
    EXPECT_TRUE(PumpUntil([&] {
        pixels = client->Capture(tile);
        return pixels.width > 0 && pixels.At(pixels.width / 2, pixels.height / 2) == 0xC82828;
    }));
    if (kind == Tray::FromHints && pixels.width > 0) {
        EXPECT_EQ(pixels.At(1, pixels.height / 2), 0xFFFFFFu);
        EXPECT_EQ(pixels.At(5, pixels.height / 2), 0xC82828u);
    }

    client->Click(tile, 10, 10);
    EXPECT_EQ(NextEvent(), ScreenEvent{.kind = ScreenEvent::Kind::Reopen});
    screen->Present(state);
    EXPECT_TRUE(PumpUntil([&] { return client->IsViewable(window); }));
    EXPECT_EQ(screen->TileWindow(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Trays, X11TileTest,
                         testing::Values(Tray::None, Tray::AsItIs, Tray::FromHints),
                         [](const auto& row) {
                             return row.param == Tray::None     ? "no_tray"
                                    : row.param == Tray::AsItIs ? "tray"
                                                                : "tray_sizing_from_hints";
                         });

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

    state.SetTile(Tile(200));
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 1);
    const std::vector<UInt32> first = client->CardinalProperty(window, "_NET_WM_ICON");
    ASSERT_EQ(first.size(), 2u + 128 * 128 + 2 + 32 * 32);
    EXPECT_EQ(first[2], 0xFFC82828u);

    // The same pixels again leave the property alone.
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 0);

    state.SetTile(Tile(20));
    PresentAndSettle(state);
    EXPECT_EQ(client->CountPropertyChanges("_NET_WM_ICON"), 1);
    EXPECT_EQ(client->CardinalProperty(window, "_NET_WM_ICON")[2], 0xFF142828u);
}

// A window manager finds each window's program, host and process; the alert is a dialog of
// the window behind it.
TEST_F(X11ScreenTest, WindowsSayWhoTheyBelongTo) {
    DisplayState state = StatusState();
    const xcb_window_t main = ShowMain(state);
    DisplayWindow alert;
    alert.windowID = kMainID + 1;
    alert.title = "Alert";
    alert.frame = Rect{80, 120, 200, 480};
    alert.active = true;
    alert.dialog = true;
    state.windows.insert(state.windows.begin(), alert);
    screen->Present(state);
    const xcb_window_t dialog = screen->WindowOf(alert.windowID);
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(dialog); }));

    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    for (const xcb_window_t window : {main, dialog}) {
        EXPECT_EQ(client->CardinalProperty(window, "_NET_WM_PID"),
                  std::vector<UInt32>{UInt32(getpid())});
        EXPECT_EQ(client->StringProperty(window, "WM_CLIENT_MACHINE"), host);
        EXPECT_EQ(client->StringProperty(window, "WM_CLASS"), std::string("kolvex\0Kolvex\0", 14));
    }
    EXPECT_EQ(client->AtomProperty(dialog, "_NET_WM_WINDOW_TYPE"),
              std::vector<xcb_atom_t>{client->X().Atom("_NET_WM_WINDOW_TYPE_DIALOG")});
    EXPECT_EQ(client->AtomProperty(main, "_NET_WM_WINDOW_TYPE"),
              std::vector<xcb_atom_t>{client->X().Atom("_NET_WM_WINDOW_TYPE_NORMAL")});
    xcb_window_t owner = 0;
    xcb_connection_t* c = client->X().Get();
    ASSERT_NE(xcb_icccm_get_wm_transient_for_reply(c, xcb_icccm_get_wm_transient_for(c, dialog),
                                                   &owner, nullptr),
              0);
    EXPECT_EQ(owner, main);

    // The tile's window, too.
    state.windows.clear();
    screen->Present(state);
    const xcb_window_t tile = screen->TileWindow();
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(tile); }));
    EXPECT_EQ(client->StringProperty(tile, "WM_CLASS"), std::string("kolvex\0Kolvex\0", 14));
    EXPECT_EQ(client->CardinalProperty(tile, "_NET_WM_PID"), std::vector<UInt32>{UInt32(getpid())});
}

// A window that another client destroys makes each later request on it fail: the first
// failure is told, the rest not.
TEST_F(X11ScreenTest, AnXErrorIsReportedOnce) {
    DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    xcb_destroy_window(client->X().Get(), window);
    client->X().Sync();
    testing::internal::CaptureStderr();
    DisplayState hidden = state;
    hidden.windows.clear();
    for (int round = 0; round < 2; ++round) {
        state.windows[0].title = "Round " + std::to_string(round);
        screen->Present(state);
        // Showing the tile asks the server for the tray: its answer comes after the errors.
        screen->Present(hidden);
        screen->WaitEvent(1);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("BadWindow"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Where the framework puts a window that would reach past the screen's edge.
class X11SmallScreenTest : public X11ScreenTest {
protected:
    std::string ServerScreen() const override { return "320x240x24"; }
};

TEST_F(X11SmallScreenTest, ANewWindowIsKeptWithinTheScreen) {
    DisplayState state = StatusState();
    state.windows[0].frame = Rect{150, 200, 150 + 126, 200 + 200}; // 200 by 150 with its bar
    const xcb_window_t window = ShowMain(state);
    xcb_connection_t* c = client->X().Get();
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, client->Root(), 0, 0), nullptr),
        &std::free);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->dst_x, 320 - 200);
    EXPECT_EQ(at->dst_y, 240 - 150);
}

// A menu longer than its window is high shows whole, in a window of its own that the window
// manager leaves alone, on the screen.
TEST_F(X11SmallScreenTest, AMenuShowsWholeOnTheScreen) {
    DisplayState state = StatusState();
    state.windows[0].frame = Rect{170, 100, 170 + 40, 100 + 200};
    for (const char* text : {"Link Speed", "Frame Error Rate", "Current Data Rate", "Total Bytes",
                             "Show All", "Hide All", "Help"})
        state.menus[1].items.push_back({text, cmd_Toggle + 1, 0, true});
    const xcb_window_t window = ShowMain(state);
    client->Focus(window);
    client->Type(XK_d, {XK_Alt_L});
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = 1}));
    screen->Present(state);
    const xcb_window_t menu = screen->MenuWindow();
    ASSERT_TRUE(PumpUntil([&] { return client->IsViewable(menu); }));

    xcb_connection_t* c = client->X().Get();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, menu), nullptr),
        &std::free);
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->override_redirect);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, menu), nullptr), &std::free);
    ASSERT_TRUE(geometry);
    EXPECT_GE(geometry->x, 0);
    EXPECT_GE(geometry->y, 0);
    EXPECT_LE(geometry->x + geometry->width, 320);
    EXPECT_LE(geometry->y + geometry->height, 240);
    EXPECT_GT(geometry->height, 8 * 22) << "all eight items";
    // Each item can be chosen where it shows, the last one too.
    const std::vector<DesktopHitZone>& zones = screen->MenuZones();
    ASSERT_EQ(zones.size(), 8u);
    for (const DesktopHitZone& zone : zones)
        EXPECT_LE(zone.box.bottom, geometry->height);
}

// Xft.dpi 192: twice the pixels for each of the framework's, so the text keeps its size in
// points and the window fits it; clicks land where the screen drew.
class X11HighResolutionTest : public X11ScreenTest {
protected:
    void SetUpResources(X11TestClient& resources) override {
        const std::string database = "Xft.dpi:\t192\n";
        xcb_change_property(resources.X().Get(), XCB_PROP_MODE_REPLACE, resources.Root(),
                            XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                            uint32_t(database.size()), database.data());
        resources.X().Sync();
    }
};

TEST_F(X11HighResolutionTest, TheWindowAndItsTextAreScaled) {
    const DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    const Point size = DesktopWindowSize(state.windows[0]);
    EXPECT_EQ(client->Size(window), std::make_pair(2 * size.h, 2 * size.v));
    // The text pane's ink reaches into the lower half of its doubled frame.
    const Rect lower{SInt16(2 * (48 + kDesktopMenuBarHeight) + 16), 32,
                     SInt16(2 * (88 + kDesktopMenuBarHeight)), 600};
    EXPECT_TRUE(PumpUntil([&] {
        const X11Pixels pixels = client->Capture(window);
        return pixels.width > 0 && ColoursIn(pixels, lower) > 2;
    }));
    ClickIn(window, ZoneOf(ScreenEvent::Kind::SelectValue, 3));
    EXPECT_EQ(NextEvent(), (ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                                        .windowID = kMainID,
                                        .paneID = FourCC("SMPT"),
                                        .value = 3}));
}

// On a 16- or 8-bit screen the window shows its drawing all the same, without an error; so it
// does on a server that shares no memory, where the pixels go in the requests.
struct ServerRow {
    const char* name;
    int depth;
    std::vector<std::string> options;
};

void PrintTo(const ServerRow& row, std::ostream* out) {
    *out << row.name;
}

class X11DepthTest : public X11ScreenTest, public testing::WithParamInterface<ServerRow> {
protected:
    std::string ServerScreen() const override {
        return "1024x768x" + std::to_string(GetParam().depth);
    }
    std::vector<std::string> ServerOptions() const override { return GetParam().options; }
};

TEST_P(X11DepthTest, TheWindowShowsItsDrawing) {
    testing::internal::CaptureStderr();
    const xcb_window_t window = ShowMain(StatusState());
    ExpectTheStatusWindowDrawn(*this, window, ZoneOf(ScreenEvent::Kind::SelectValue, 1),
                               ZoneOf(ScreenEvent::Kind::SelectValue, 2));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, X11DepthTest,
                         testing::Values(ServerRow{"depth_16", 16, {}},
                                         ServerRow{"depth_8", 8, {}},
                                         ServerRow{"no_shared_memory", 24,
                                                   {"-extension", "MIT-SHM"}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A presentation sends the panes whose look changed, each its own area, and nothing when none
// did: the window painted over by another client gets back exactly those pixels.
struct SendRow {
    const char* name;
    std::function<void(DisplayWindow&)> change;
    FourCharCode paneID; // the pane sent again; 0: none
};

void PrintTo(const SendRow& row, std::ostream* out) {
    *out << row.name;
}

class X11SendTest : public X11ScreenTest, public testing::WithParamInterface<SendRow> {
protected:
    static constexpr UInt32 kMarker = 0xFF00FF;

    void PaintOver(xcb_window_t window) {
        xcb_connection_t* c = client->X().Get();
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, &kMarker);
        const auto [width, height] = client->Size(window);
        const xcb_rectangle_t all{0, 0, uint16_t(width), uint16_t(height)};
        xcb_poly_fill_rectangle(c, window, gc, 1, &all);
        xcb_free_gc(c, gc);
        client->X().Sync();
    }
};

TEST_P(X11SendTest, SendsOnlyWhatChanged) {
    DisplayState state = StatusState();
    const xcb_window_t window = ShowMain(state);
    // Twice, so that the exposure of the new window has been answered too.
    PresentAndSettle(state);
    PresentAndSettle(state);
    PaintOver(window);
    GetParam().change(state.windows[0]);
    PresentAndSettle(state);

    Rect sent{};
    for (const DisplayPane& pane : state.windows[0].panes)
        if (GetParam().paneID != 0 && pane.paneID == GetParam().paneID)
            sent = Rect{SInt16(pane.frame.top + kDesktopMenuBarHeight), pane.frame.left,
                        SInt16(pane.frame.bottom + kDesktopMenuBarHeight), pane.frame.right};
    const X11Pixels pixels = client->Capture(window);
    ASSERT_GT(pixels.width, 0);
    int wrong = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const bool inside =
                x >= sent.left && x < sent.right && y >= sent.top && y < sent.bottom;
            wrong += (pixels.At(x, y) != kMarker) != inside;
        }
    EXPECT_EQ(wrong, 0) << "pixels sent outside the changed pane or not sent inside it";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, X11SendTest,
    testing::Values(
        SendRow{"nothing", [](DisplayWindow&) {}, 0},
        SendRow{"a_text", [](DisplayWindow& w) { w.panes[1].text = "Signal Strength\rGood"; },
                FourCC("TEXT")},
        SendRow{"a_button_title", [](DisplayWindow& w) { w.panes[2].text = "Apply now"; },
                FourCC("APPL")},
        SendRow{"the_chosen_tab", [](DisplayWindow& w) { w.panes[0].value = 2; }, FourCC("SMPT")}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
