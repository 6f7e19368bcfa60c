/*
 * Drives TerminalScreen through a pseudo-terminal: each test presents a DisplayState, types keys
 * or clicks, and checks the events WaitEvent reports against the text, glyphs, attributes and
 * colours curses holds. TestState builds the common state: three menus and one window with a
 * selector, two texts, a bar, three buttons and a hidden text. Each MenuOpening is answered with
 * Present, as the framework does, because menus and key equivalents act only once fresh item
 * states have arrived. Tables of keys, clicks, tiles and repaints run as parameterised tests, each
 * on its own terminal.
 */
#include "platform/windowserver/TerminalScreen.h"

#include "platform/windowserver/testing/PtyTerminal.h"
#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <clocale>
#include <curses.h>
#include <cwchar>
#include <gtest/gtest.h>

namespace {

using Kind = ScreenEvent::Kind;

// The ID of TestState's window; Event puts it on the kinds of event that address a window.
constexpr UInt32 kWindowID = 5;
constexpr SInt32 kAbout = 1;
constexpr SInt32 kClose = 4;
constexpr SInt32 kQuit = 10;
const SInt32 kSignal = SInt32(FourCC("MUSS"));
const SInt32 kDimmed = SInt32(FourCC("DIMD"));

// Builds a menu item; key is the upper-case letter whose Ctrl key chooses it, and 0 means none.
DisplayMenuItem Item(const char* text, SInt32 command, char key = 0, bool enabled = true) {
    DisplayMenuItem item;
    item.text = text;
    item.command = command;
    item.keyEquivalent = key;
    item.enabled = enabled;
    return item;
}

// id needs at least four characters, and the first four make the pane's four-character code. The
// frame is in pixels within the window's content, at 8 a column and 16 a row: "Status: cut here"
// in a frame 64 pixels wide shows only its first 8 columns, "Status: ".
DisplayPane Pane(DisplayPane::Kind kind, const char* id, Rect frame, const char* text = "") {
    DisplayPane pane;
    pane.kind = kind;
    pane.paneID = FourCC({id[0], id[1], id[2], id[3], '\0'});
    pane.frame = frame;
    pane.text = text;
    return pane;
}

DisplayState TestState() {
    DisplayState state;
    DisplayMenuItem separator;
    separator.separator = true;
    DisplayMenuItem signal = Item("Signal", kSignal);
    signal.mark = 18;
    // The menus are indexed 0, 1 and 2, as Opening events carry them. File has Close (Ctrl+W), a
    // separator and Quit (Ctrl+Q); View has Signal and a disabled Dimmed (Ctrl+D).
    state.menus = {
        {"\x14", {Item("About Test", kAbout)}},
        {"File", {Item("Close", kClose, 'W'), separator, Item("Quit", kQuit, 'Q')}},
        {"View", {signal, Item("Dimmed", kDimmed, 'D', false)}},
    };

    DisplayWindow window;
    window.windowID = kWindowID;
    window.title = "Test";
    // The frame's content is 128 pixels high and 400 wide, starting at row 2 and column 2: 8 rows
    // of 50 columns, with the border one cell outside on each side.
    window.frame = {32, 16, 32 + 128, 16 + 400};
    window.hasCloseBox = true;
    window.active = true;
    // Value 1 is the first title, so "Link" is the one shown in brackets.
    DisplayPane tabs = Pane(DisplayPane::Kind::Tabs, "SMPT", {0, 0, 16, 240});
    tabs.value = 1;
    tabs.tabTitles = {"Link", "Setup", "About"};
    // 40 of 100 across 160 pixels (20 columns) fills 6 of the 15 cells between the brackets, as
    // "[######.........] 40".
    DisplayPane bar = Pane(DisplayPane::Kind::Bar, "BAR1", {32, 0, 48, 160});
    bar.value = 40;
    bar.maxValue = 100;
    // The three buttons share row 5: ON has value 1 and shows "[*ON]"; Apply is disabled, so the
    // focus skips it and a click on it gives nothing.
    DisplayPane on = Pane(DisplayPane::Kind::Button, "ONB1", {48, 0, 64, 48}, "ON");
    on.value = 1;
    DisplayPane off = Pane(DisplayPane::Kind::Button, "OFB1", {48, 56, 64, 112}, "OFF");
    DisplayPane dimmed = Pane(DisplayPane::Kind::Button, "DSB1", {48, 120, 64, 200}, "Apply");
    dimmed.enabled = false;
    // Never drawn here; the Repaints table shows it to check that it appears.
    DisplayPane hidden = Pane(DisplayPane::Kind::Text, "HID1", {64, 0, 80, 80}, "Hidden");
    hidden.visible = false;
    window.panes = {
        tabs,
        Pane(DisplayPane::Kind::Text, "TXT1", {16, 0, 32, 64}, "Status: cut here"),
        Pane(DisplayPane::Kind::Text, "TXT2", {16, 72, 32, 160}, "Connect"),
        bar,
        on,
        off,
        dimmed,
        hidden,
    };
    state.windows = {window};
    return state;
}

ScreenEvent Event(Kind kind, SInt32 command = 0, FourCharCode pane = 0, SInt32 value = 0) {
    ScreenEvent event;
    event.kind = kind;
    event.command = command;
    event.paneID = pane;
    event.value = value;
    // Only kinds that name a window get kWindowID, matching the events the screen builds for the
    // front window.
    if (kind == Kind::ClickPane || kind == Kind::SelectValue || kind == Kind::CloseBox)
        event.windowID = kWindowID;
    return event;
}

ScreenEvent Opening(int index) {
    ScreenEvent event = Event(Kind::MenuOpening);
    event.index = index;
    return event;
}

ScreenEvent Command(SInt32 command) {
    return Event(Kind::Command, command);
}
ScreenEvent Click(const char* pane) {
    return Event(Kind::ClickPane, 0, FourCC({pane[0], pane[1], pane[2], pane[3], '\0'}));
}
ScreenEvent Select(SInt32 value) {
    return Event(Kind::SelectValue, 0, FourCC("SMPT"), value);
}

// Types keys named by words: F10, Esc, Enter, Space, Tab, BackTab, Up, Down, Left, Right,
// ^X (Ctrl+X), M-x (Alt+x); any other word is typed as it stands.
void TypeKeys(PtyTerminal& terminal, std::string_view keys) {
    // Keys whose bytes depend on the terminal type are sent by their terminfo capabilities, so the
    // pty types what that terminal really sends.
    static const struct {
        std::string_view word;
        const char* terminfo;
    } kNamedKeys[] = {{"F10", "kf10"},   {"BackTab", "kcbt"}, {"Up", "kcuu1"},
                      {"Down", "kcud1"}, {"Left", "kcub1"},   {"Right", "kcuf1"}};
    while (!keys.empty()) {
        const std::size_t end = std::min(keys.find(' '), keys.size());
        const std::string_view word = keys.substr(0, end);
        // Drops the word and the space after it; at the last word end + 1 would pass the end, so
        // it is held to the size.
        keys.remove_prefix(std::min(end + 1, keys.size()));
        const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                        [&](const auto& key) { return key.word == word; });
        if (named != std::end(kNamedKeys))
            terminal.TypeKey(named->terminfo);
        else if (word == "Esc")
            terminal.Type("\x1b");
        else if (word == "Enter")
            terminal.Type("\r");
        else if (word == "Space")
            terminal.Type(" ");
        else if (word == "Tab")
            terminal.Type("\t");
        else if (word.size() == 2 && word[0] == '^')
            terminal.Type(std::string(1, char(word[1] - 'A' + 1)));
        else if (word.size() == 3 && word.substr(0, 2) == "M-")
            terminal.Type(std::string{'\x1b', word[2]});
        else
            terminal.Type(word);
    }
}

// Takes `count` events, answering each MenuOpening with the state as the framework does,
// then makes sure that no other event follows.
std::vector<ScreenEvent> TakeEvents(PtyTerminal& terminal, const DisplayState& state,
                                    std::size_t count) {
    std::vector<ScreenEvent> events;
    while (events.size() < count) {
        // A missing event ends the loop early and leaves the list short, so the comparison fails.
        const std::optional<ScreenEvent> event = terminal.NextEvent(300);
        if (!event) break;
        events.push_back(*event);
        // Answering here lets a key equivalent or menu waiting for fresh item states go on.
        if (event->kind == Kind::MenuOpening) terminal.Screen().Present(state);
    }
    // A short wait for one event too many; if one comes, it is kept so that the comparison fails
    // on it.
    if (const std::optional<ScreenEvent> extra = terminal.NextEvent(6)) events.push_back(*extra);
    return events;
}

TEST(TerminalScreen, DrawsTheMenuBarTheWindowAndTheStatusLine) {
    // 14 rows of 64 columns: the window fills rows 1 to 10, and the key help on row 13 starts
    // after the tile's columns.
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(TestState());
    EXPECT_EQ(terminal.Text(), "  @   File   View\n"
                               " +[x]------------------- Test ----------------------+\n"
                               " |[Link] Setup  About                               |\n"
                               " |Status:  Connect                                  |\n"
                               " |[######.........] 40                              |\n"
                               " |[*ON]  [ OFF]  [ Apply]                           |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " +--------------------------------------------------+\n"
                               "\n"
                               "\n"
                               "       ^C quit  r reopen  F10 menus  Tab next  Space press\n");
}

TEST(TerminalScreen, DimsDisabledPanesAndReversesTheFocus) {
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(TestState());
    // The screen's curses screen is the current one.
    const auto attributes = [](int row, int column) { return mvwinch(stdscr, row, column); };
    // Column 18 lies in "[ Apply]", 10 in "[ OFF]" and 3 in "[*ON]", since row 5 reads " |[*ON]  [
    // OFF]  [ Apply]".
    EXPECT_TRUE(attributes(5, 18) & A_DIM);    // [ Apply]
    EXPECT_FALSE(attributes(5, 10) & A_DIM);   // [ OFF]
    EXPECT_TRUE(attributes(2, 3) & A_REVERSE); // the selector has the focus
    EXPECT_FALSE(attributes(5, 10) & A_REVERSE);
    // Tab moves the focus to the first button. The wait gives no event, but it is what lets the
    // screen draw the change.
    TypeKeys(terminal, "Tab");
    EXPECT_EQ(terminal.NextEvent(6), std::nullopt);
    EXPECT_TRUE(attributes(5, 3) & A_REVERSE); // now [*ON]
    EXPECT_FALSE(attributes(2, 3) & A_REVERSE);
}

TEST(TerminalScreen, ShowsAnOpenMenuWithTheStatesOfItsItems) {
    PtyTerminal terminal(14, 64);
    DisplayState state = TestState();
    terminal.Screen().Present(state);
    TypeKeys(terminal, "M-v");
    // The menu is drawn only after Present answers the MenuOpening.
    ASSERT_EQ(terminal.NextEvent(), Opening(2));
    terminal.Screen().Present(state);
    EXPECT_EQ(terminal.Text(), "  @   File   View\n"
                               " +[x]-------+-------------+st ----------------------+\n"
                               " |[Link] Set|* Signal     |                         |\n"
                               " |Status:  C|  Dimmed  ^D |                         |\n"
                               " |[######...+-------------+                         |\n"
                               " |[*ON]  [ OFF]  [ Apply]                           |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " |                                                  |\n"
                               " +--------------------------------------------------+\n"
                               "\n"
                               "\n"
                               "       ^C quit  r reopen  F10 menus  Tab next  Space press\n");
}

TEST(TerminalScreen, RedrawsAtTheNewSizeWhenResized) {
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(TestState());
    // At 6 by 30, everything past the new size is cut, and the key help keeps only the keys that
    // fit.
    terminal.Resize(6, 30);
    EXPECT_EQ(terminal.NextEvent(), Event(Kind::Redraw));
    // The screen drew while reporting Redraw, so no other event follows.
    EXPECT_EQ(terminal.NextEvent(6), std::nullopt);
    EXPECT_EQ(terminal.Text(), "  @   File   View\n"
                               " +[x]------------------- Test\n"
                               " |[Link] Setup  About\n"
                               " |Status:  Connect\n"
                               " |[######.........] 40\n" // the tile gives way
                               "       ^C quit  r reopen\n");
}

// withoutWindow clears the windows. withoutCloseItem removes File's Close item, so Ctrl+W matches
// no menu item and goes to the close box instead.
struct KeyRow {
    const char* keys;
    std::vector<ScreenEvent> events;
    bool withoutWindow = false;
    bool withoutCloseItem = false;
};

void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << '"' << row.keys << '"';
}

class TerminalKeys : public testing::TestWithParam<KeyRow> {};

TEST_P(TerminalKeys, GiveTheirEvents) {
    const KeyRow& row = GetParam();
    DisplayState state = TestState();
    if (row.withoutWindow) state.windows.clear();
    if (row.withoutCloseItem) state.menus[1].items.erase(state.menus[1].items.begin());
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(state);
    TypeKeys(terminal, row.keys);
    EXPECT_EQ(TakeEvents(terminal, state, row.events.size()), row.events);
}

// "M-f Left Left Enter": Left from menu 0 wraps to menu 2, and Enter chooses the first usable
// item, where the menu starts once drawn. "Esc Esc 2": an Esc followed by Esc is no Alt key, so
// the first opens menu 0 and the second closes it. "Tab Tab Tab Space Right": the third Tab skips
// Apply and wraps to the selector, where Space does nothing. "3 4 1": the selector has three
// titles, so 4 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeys,
    testing::Values(
        // Menus: open, move over the separator, choose.
        KeyRow{"F10 Right Down Enter", {Opening(0), Opening(1), Command(kQuit)}},
        KeyRow{"M-v Enter", {Opening(2), Command(kSignal)}},
        KeyRow{"M-f Left Left Enter", {Opening(1), Opening(0), Opening(2), Command(kSignal)}},
        // Esc closes the menu: the digit after it reaches the selector.
        KeyRow{"Esc Esc 2", {Opening(0), Select(2)}},
        // A disabled item does nothing, by the menu or by its key.
        KeyRow{"M-v Down Enter F10 r", {Opening(2), Event(Kind::Reopen)}},
        KeyRow{"^D r", {Opening(2), Event(Kind::Reopen)}},
        // Key equivalents, after fresh item states.
        KeyRow{"^Q", {Opening(1), Command(kQuit)}}, KeyRow{"^W", {Opening(1), Command(kClose)}},
        KeyRow{"^W", {Event(Kind::CloseBox)}, false, true},
        // The focus starts on the selector and skips the disabled button.
        KeyRow{"Tab Tab Space BackTab Enter", {Click("OFB1"), Click("ONB1")}},
        KeyRow{"Tab Tab Tab Space Right", {Select(2)}}, KeyRow{"Left Right", {Select(2)}},
        KeyRow{"3 4 1", {Select(3), Select(1)}},
        // Reopen: 'r', or Enter while no window is shown.
        KeyRow{"r", {Event(Kind::Reopen)}}, KeyRow{"Enter", {Event(Kind::Reopen)}, true},
        KeyRow{"Tab 2 ^W", {}, true, true}));

// The clicks run in order on one screen: the File click opens menu 1, so the click on row 4 hits
// Quit in that open menu. A click that should give nothing gets only a short wait.
TEST(TerminalScreen, ClicksGiveTheEventsOfWhatTheyHit) {
    PtyTerminal terminal(14, 64);
    const DisplayState state = TestState();
    terminal.Screen().Present(state);
    const struct {
        int row;
        int column;
        std::optional<ScreenEvent> event;
    } kClicks[] = {
        {1, 3, Event(Kind::CloseBox)}, // [x]
        {2, 10, Select(2)},            // Setup
        {5, 10, Click("OFB1")},        // [ OFF]
        {5, 18, std::nullopt},         // [ Apply], disabled
        {3, 30, std::nullopt},         // the window's inside
        {0, 6, Opening(1)},            // File
        {4, 8, Command(kQuit)},        // Quit in the open menu
        {13, 2, Event(Kind::Reopen)},  // the Dock tile, lower row
        {12, 4, Event(Kind::Reopen)},  // the Dock tile, upper row
        {13, 8, std::nullopt},         // the key help
    };
    for (const auto& click : kClicks) {
        terminal.Click(click.row, click.column);
        const std::optional<ScreenEvent> event = terminal.NextEvent(click.event ? 300 : 6);
        EXPECT_EQ(event, click.event) << "click at " << click.row << "," << click.column;
        if (event && event->kind == Kind::MenuOpening) terminal.Screen().Present(state);
    }
}

// The View menu opens over three enabled buttons: its separator, its disabled item and its
// bottom border lie on them.
DisplayState MenuOverButtons() {
    DisplayState state = TestState();
    DisplayMenuItem separator;
    separator.separator = true;
    state.menus[2].items = {Item("Signal", kSignal), separator,
                            Item("Dimmed", kDimmed, 'D', false)};
    std::vector<DisplayPane>& panes = state.windows[0].panes;
    // The buttons fill columns 13 to 26 on screen rows 3, 4 and 5 (pane rows 1 to 3, plus the
    // window's row 2), which lie under View's separator, its disabled item and its bottom border.
    for (const auto& [id, top] : {std::pair{"UND1", 16}, {"UND2", 32}, {"UND3", 48}})
        panes.push_back(Pane(DisplayPane::Kind::Button, id,
                             {SInt16(top), 88, SInt16(top + 16), 200}, "Under the menu"));
    return state;
}

struct MenuClickRow {
    const char* what;
    int row;
    int column;
    std::optional<ScreenEvent> event;
};

void PrintTo(const MenuClickRow& row, std::ostream* out) {
    *out << row.what;
}

class OpenMenuClicks : public testing::TestWithParam<MenuClickRow> {};

TEST_P(OpenMenuClicks, OnlyChooseAnEnabledItemOrCloseTheMenu) {
    const MenuClickRow& row = GetParam();
    const DisplayState state = MenuOverButtons();
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(state);
    TypeKeys(terminal, "M-v");
    ASSERT_EQ(terminal.NextEvent(), Opening(2));
    terminal.Screen().Present(state);
    // "Dimmed" on the screen shows that the View menu is open.
    ASSERT_NE(terminal.Text().find("Dimmed"), std::string::npos) << terminal.Text();

    terminal.Click(row.row, row.column);
    EXPECT_EQ(TakeEvents(terminal, state, row.event ? 1 : 0),
              row.event ? std::vector{*row.event} : std::vector<ScreenEvent>{});
    // Any click except one that opens another menu leaves no menu open, so "Dimmed" is gone.
    if (!row.event || row.event->kind != Kind::MenuOpening) {
        EXPECT_EQ(terminal.Text().find("Dimmed"), std::string::npos) << "still open:\n"
                                                                     << terminal.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, OpenMenuClicks,
    testing::Values(
        // An enabled item is chosen; another menu's title opens that menu.
        MenuClickRow{"the enabled item", 2, 16, Command(kSignal)},
        MenuClickRow{"another menu's title", 0, 7, Opening(1)},
        // Everything else only closes the menu, also where a button lies under it.
        MenuClickRow{"the separator", 3, 16, std::nullopt},
        MenuClickRow{"the disabled item", 4, 16, std::nullopt},
        MenuClickRow{"the menu's border", 5, 16, std::nullopt},
        MenuClickRow{"the open menu's title", 0, 14, std::nullopt},
        MenuClickRow{"a button beside the menu", 5, 4, std::nullopt},
        MenuClickRow{"the Dock tile", 13, 2, std::nullopt}));

TEST(TerminalScreen, ATextTallerThanARowWrapsWithinItsPane) {
    DisplayState state = TestState();
    // Three rows of twelve columns under the buttons; the text needs four.
    state.windows[0].panes.push_back(Pane(DisplayPane::Kind::Text, "MESG", {64, 0, 112, 96},
                                          "Kolvex 1.0\rShows the link status of it"));
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(state);
    const std::vector<std::string> lines = terminal.Screen().TextLines();
    EXPECT_EQ(lines[6], " |Kolvex 1.0                                        |");
    EXPECT_EQ(lines[7], " |Shows the                                         |");
    EXPECT_EQ(lines[8], " |link status                                       |");
    EXPECT_EQ(lines[9], " |                                                  |");
}

TEST(TerminalScreen, AnEightyColumnStatusLineShowsTheTileThenQuitAndReopenThenTheRest) {
    PtyTerminal terminal(24, 80);
    terminal.Screen().Present(TestState());
    const std::vector<std::string> lines = terminal.Screen().TextLines();
    EXPECT_EQ(lines[23],
              "       ^C quit  r reopen  F10 menus  Tab next  Space press  1-9 tab  ^W close");
    // Narrower, the least important keys go first.
    terminal.Resize(24, 40);
    EXPECT_EQ(terminal.NextEvent(), Event(Kind::Redraw));
    EXPECT_EQ(terminal.Screen().TextLines()[23], "       ^C quit  r reopen  F10 menus");
}

// With no window, the hint on the desk replaces it and the tile still reopens.
TEST(TerminalScreen, WithoutAWindowAHintSaysHowToReopenAndTheTileReopens) {
    DisplayState state = TestState();
    state.windows.clear();
    PtyTerminal terminal(24, 80);
    terminal.Screen().Present(state);
    EXPECT_EQ(terminal.Screen().TextLines()[11],
              "   No window open: press r or click the tile at the bottom left to reopen it");
    // On 24 rows the tile takes rows 20 to 23, so row 22, column 1 lies inside it.
    terminal.Click(22, 1);
    EXPECT_EQ(terminal.NextEvent(), Event(Kind::Reopen));
    terminal.Screen().Present(TestState());
    EXPECT_EQ(terminal.Text().find("No window open"), std::string::npos);
}

// The terminal's locale, for as long as the object lives.
class ScopedCharacterLocale {
public:
    // Saves the current LC_CTYPE before switching and restores it on destruction. A missing locale
    // fails the test but leaves the old locale set. It must be made before the PtyTerminal, whose
    // screen reads the character set when it is built.
    explicit ScopedCharacterLocale(const char* locale) : mSaved(std::setlocale(LC_CTYPE, nullptr)) {
        if (std::setlocale(LC_CTYPE, locale) == nullptr) ADD_FAILURE() << "no locale " << locale;
    }
    ~ScopedCharacterLocale() { std::setlocale(LC_CTYPE, mSaved.c_str()); }

private:
    std::string mSaved;
};

// A 128 by 128 image whose pixel at (x, y) is `pixel(x, y)`.
template <typename Pixel> DockTileImage TileImage(Pixel pixel) {
    DockTileImage image;
    image.width = 128;
    image.height = 128;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const std::array<UInt8, 4> p = pixel(x, y);
            image.rgba.insert(image.rgba.end(), p.begin(), p.end());
        }
    return image;
}

constexpr std::array<UInt8, 4> kClear = {0, 0, 0, 0};
constexpr std::array<UInt8, 4> kRed = {255, 0, 0, 255};
constexpr std::array<UInt8, 4> kWhite = {255, 255, 255, 255};

// Over 4 cells a column is 32 pixels wide, so x < 64 fills the first two cells of every row.
DockTileImage LeftHalfRed() {
    return TileImage([](int x, int) { return x < 64 ? kRed : kClear; });
}
// White in the second eighth from the top only: the upper half of the second row of cells.
DockTileImage WhiteStripe() {
    return TileImage([](int, int y) { return y >= 32 && y < 48 ? kWhite : kClear; });
}
// Red in the lower half of the first row of cells only.
DockTileImage RedStripe() {
    return TileImage([](int, int y) { return y >= 16 && y < 32 ? kRed : kClear; });
}
// White, more opaque to the right: alpha 0, 85, 170, 255 in the four quarters.
DockTileImage AlphaRamp() {
    // x / 32 runs 0 to 3 over the four 32-pixel quarters, so alpha is 85 times that.
    return TileImage([](int x, int) {
        return std::array<UInt8, 4>{255, 255, 255, UInt8(85 * (x / 32))};
    });
}

struct TileRow {
    const char* what;
    const char* term;
    const char* locale;
    DockTileImage (*image)();
    std::array<const char*, 4> glyphs; // the tile's four rows of four cells
    // A colour index such as 196 for red on 256 colours or 1 on 8.
    int ink = -1; // the colour of every cell that shows something; -1: no colours
};

void PrintTo(const TileRow& row, std::ostream* out) {
    *out << row.what;
}

class TileCells : public testing::TestWithParam<TileRow> {};

// The glyph of a cell, as UTF-8, and its colours (-1: the terminal's own).
struct CellLook {
    std::string glyph;
    short foreground = -1;
    short background = -1;
};

// Reads stdscr, which must be the terminal's screen. An unreadable cell gives an empty glyph and
// -1 colours; the pair's colours come back through pair_content, with -1 for the terminal's own.
CellLook LookAt(int row, int column) {
    cchar_t cell{};
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    CellLook look;
    if (mvwin_wch(stdscr, row, column, &cell) != OK ||
        getcchar(&cell, text, &attributes, &pair, nullptr) == ERR)
        return look;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, text[0], &state);
    if (length != std::size_t(-1)) look.glyph.assign(bytes, length);
    if (pair != 0) pair_content(pair, &look.foreground, &look.background);
    return look;
}

TEST_P(TileCells, ShowTheTilesPixels) {
    const TileRow& row = GetParam();
    ScopedCharacterLocale locale(row.locale);
    PtyTerminal terminal(24, 80, row.term);
    DisplayState state = TestState();
    state.SetTile(row.image());
    terminal.Screen().Present(state);
    for (int tileRow = 0; tileRow < 4; ++tileRow) {
        std::string glyphs;
        for (int column = 1; column <= 4; ++column) {
            // The tile fills columns 1 to 4 of rows 20 to 23 on the 24-row screen.
            const CellLook look = LookAt(20 + tileRow, column);
            glyphs += look.glyph;
            const bool blank = look.glyph == " ";
            const short foreground = blank ? -1 : short(row.ink);
            // In these images both halves of an upper-half-block cell have the same colour, so its
            // background holds the ink too. A lower half block stands for an empty upper half,
            // which keeps the terminal's background. Where ink is -1 (no colours), every colour
            // reads -1.
            const short background = blank || look.glyph == "\u2584" ? -1 : short(row.ink);
            EXPECT_EQ(look.foreground, foreground) << "cell " << tileRow << "," << column;
            EXPECT_EQ(look.background, background) << "cell " << tileRow << "," << column;
        }
        EXPECT_EQ(glyphs, row.glyphs[std::size_t(tileRow)]) << "tile row " << tileRow;
    }
}

constexpr const char* kUpper = "\u2580";
constexpr const char* kLower = "\u2584";
constexpr const char* kShade = "\u2591";

std::string Cells(std::initializer_list<const char*> glyphs) {
    std::string cells;
    for (const char* glyph : glyphs)
        cells += glyph;
    return cells;
}

// Each string is one tile row of four cells: kTwoUpper is two upper half blocks, then two blanks.
const std::string kTwoUpper = Cells({kUpper, kUpper, " ", " "});
const std::string kTwoLastUpper = Cells({" ", " ", kUpper, kUpper});
const std::string kFourUpper = Cells({kUpper, kUpper, kUpper, kUpper});
const std::string kFourLower = Cells({kLower, kLower, kLower, kLower});
const std::string kFourShades = Cells({kShade, kShade, kShade, kShade});
const std::string kThreeShades = Cells({" ", kShade, kShade, kShade});
const std::string kTwoFull = Cells({"\u2588", "\u2588", " ", " "});

// AlphaRamp's quarters have alpha 0, 85, 170 and 255. With colours, only the two right quarters
// show. Without colours, 85 already shows as a shade (" ..." in ASCII), so a low alpha is visible
// only there.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TileCells,
    testing::Values(
        // In colour, two pixels a cell: the upper half block, or the lower one alone.
        TileRow{"red on 256 colours",
                "xterm-256color",
                "C.UTF-8",
                &LeftHalfRed,
                {kTwoUpper.c_str(), kTwoUpper.c_str(), kTwoUpper.c_str(), kTwoUpper.c_str()},
                196},
        TileRow{"red on 8 colours",
                "xterm",
                "C.UTF-8",
                &LeftHalfRed,
                {kTwoUpper.c_str(), kTwoUpper.c_str(), kTwoUpper.c_str(), kTwoUpper.c_str()},
                1},
        TileRow{"a stripe in the lower half of a cell",
                "xterm-256color",
                "C.UTF-8",
                &RedStripe,
                {kFourLower.c_str(), "    ", "    ", "    "},
                196},
        TileRow{"half transparent is transparent",
                "xterm-256color",
                "C.UTF-8",
                &AlphaRamp,
                {kTwoLastUpper.c_str(), kTwoLastUpper.c_str(), kTwoLastUpper.c_str(),
                 kTwoLastUpper.c_str()},
                231},
        TileRow{"no image",
                "xterm-256color",
                "C.UTF-8",
                [] { return DockTileImage{}; },
                {"    ", "    ", "    ", "    "},
                231},
        // Without colours, saturated parts solid by the halves they fill, the rest a shade.
        TileRow{"solid without colours",
                "vt100",
                "C.UTF-8",
                &LeftHalfRed,
                {kTwoFull.c_str(), kTwoFull.c_str(), kTwoFull.c_str(), kTwoFull.c_str()}},
        TileRow{"a saturated stripe as a half block",
                "vt100",
                "C.UTF-8",
                &RedStripe,
                {kFourLower.c_str(), "    ", "    ", "    "}},
        TileRow{"a third opaque is a shade",
                "vt100",
                "C.UTF-8",
                &AlphaRamp,
                {kThreeShades.c_str(), kThreeShades.c_str(), kThreeShades.c_str(),
                 kThreeShades.c_str()}},
        TileRow{"a grey stripe as a shade",
                "vt100",
                "C.UTF-8",
                &WhiteStripe,
                {"    ", kFourShades.c_str(), "    ", "    "}},
        // In ASCII without UTF-8, whatever the colours.
        TileRow{
            "ASCII solid", "xterm-256color", "C", &LeftHalfRed, {"##  ", "##  ", "##  ", "##  "}},
        TileRow{"ASCII half", "xterm-256color", "C", &RedStripe, {"oooo", "    ", "    ", "    "}},
        TileRow{
            "ASCII shades", "xterm-256color", "C", &AlphaRamp, {" ...", " ...", " ...", " ..."}}));

// At 40 by 12 the window reaches the status line: the tile keeps to the status line and the
// window's border stays whole.
TEST(TerminalScreen, TheTileGivesWayToAWindow) {
    ScopedCharacterLocale locale("C");
    PtyTerminal terminal(12, 40);
    DisplayState state = TestState();
    // The content starts at row 3 and column 4, and its 12 rows run past the bottom of the 12-row
    // screen, so the left border in column 3 reaches the status line next to the tile's columns 1
    // to 4.
    state.windows[0].frame = {48, 32, 48 + 12 * 16, 32 + 36 * 8};
    state.SetTile(LeftHalfRed());
    terminal.Screen().Present(state);
    const std::vector<std::string> lines = terminal.Screen().TextLines();
    for (int row = 4; row < 11; ++row)
        EXPECT_EQ(lines[std::size_t(row)].substr(0, 4), "   |") << "row " << row;
    // The rows above are the window's, so the tile keeps to row 11 alone.
    EXPECT_EQ(LookAt(11, 1).glyph, "#"); // the tile, on the status line
}

TEST(TerminalScreen, TheHintWrapsOnANarrowDesk) {
    DisplayState state = TestState();
    state.windows.clear();
    PtyTerminal terminal(12, 20);
    // At 20 columns the hint wraps at spaces into the four lines searched for below.
    terminal.Screen().Present(state);
    const std::string text = terminal.Text();
    for (const char* line :
         {"No window open:", "press r or click the", "tile at the bottom", "left to reopen it"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Every cell of the screen, a row a string: its glyph, and its attributes and colours in
// braces where it has any.
std::vector<std::string> ScreenCells(PtyTerminal& terminal) {
    terminal.Screen().TextLines(); // makes the terminal's curses screen the current one
    std::vector<std::string> rows;
    for (int row = 0; row < LINES; ++row) {
        std::string cells;
        for (int column = 0; column < COLS; ++column) {
            const CellLook look = LookAt(row, column);
            // The colour bits are masked off because colours are shown as the pair's two colours;
            // the remaining attributes are shifted down so the number printed stays small.
            const chtype attributes = mvwinch(stdscr, row, column) & (A_ATTRIBUTES & ~A_COLOR);
            cells += look.glyph;
            if (attributes != 0 || look.foreground != -1 || look.background != -1)
                cells += "{" + std::to_string(attributes >> NCURSES_ATTR_SHIFT) + "," +
                         std::to_string(look.foreground) + "," + std::to_string(look.background) +
                         "}";
        }
        rows.push_back(cells);
    }
    return rows;
}

// The state with a second window in front, over the text "Connect" of the first.
DisplayState WithWindowInFront() {
    DisplayState state = TestState();
    DisplayWindow front;
    front.windowID = kWindowID + 1;
    front.title = "Front";
    front.frame = {48, 96, 48 + 64, 96 + 160};
    front.active = true;
    front.panes = {Pane(DisplayPane::Kind::Text, "FTX1", {0, 0, 16, 120}, "In front")};
    state.windows[0].active = false;
    // Windows run front to back, so the new window goes first and becomes the one keys act on.
    state.windows.insert(state.windows.begin(), front);
    return state;
}

// before builds the first state, and change turns a copy of it into the second; menuOpen opens
// View before the second state is presented.
struct RepaintRow {
    const char* rule;
    DisplayState (*before)();
    void (*change)(DisplayState&);
    bool menuOpen;
};

void PrintTo(const RepaintRow& row, std::ostream* out) {
    *out << row.rule;
}

class Repaints : public testing::TestWithParam<RepaintRow> {};

// Painted over what it showed before, a state looks as it does painted on a clear screen.
TEST_P(Repaints, LookAsAWholePaintingDoes) {
    const RepaintRow& row = GetParam();
    ScopedCharacterLocale locale("C.UTF-8");
    DisplayState after = row.before();
    row.change(after);
    // Each painting gets a fresh terminal, so the two results differ only in whether the first
    // state was painted before.
    const auto paint = [&](const std::vector<DisplayState>& states) {
        PtyTerminal terminal(20, 64, "xterm-256color");
        terminal.Screen().Present(states.front());
        if (row.menuOpen) {
            TypeKeys(terminal, "M-v");
            EXPECT_EQ(terminal.NextEvent(), Opening(2));
            terminal.Screen().Present(states.front());
        }
        for (std::size_t i = 1; i < states.size(); ++i)
            terminal.Screen().Present(states[i]);
        return ScreenCells(terminal);
    };
    const std::vector<std::string> repainted = paint({row.before(), after});
    const std::vector<std::string> whole = paint({after});
    ASSERT_EQ(repainted.size(), whole.size());
    for (std::size_t line = 0; line < whole.size(); ++line)
        EXPECT_EQ(repainted[line], whole[line]) << "row " << line;
}

// The first six keep the screen size, menus, windows, pane frames and tile as they were, so only
// the changed panes are painted again. The last four change one of these, so the whole screen is
// painted.
INSTANTIATE_TEST_SUITE_P(
    Changes, Repaints,
    testing::Values(
        // Panes that change their look in place.
        RepaintRow{"a shorter text", &TestState,
                   [](DisplayState& s) { s.windows[0].panes[2].text = "No"; }, false},
        RepaintRow{"a bar's value", &TestState,
                   [](DisplayState& s) { s.windows[0].panes[3].value = 90; }, false},
        RepaintRow{"a button disabled", &TestState,
                   [](DisplayState& s) { s.windows[0].panes[4].enabled = false; }, false},
        RepaintRow{"a pane hidden and one shown", &TestState,
                   [](DisplayState& s) {
                       s.windows[0].panes[1].visible = false;
                       s.windows[0].panes[7].visible = true;
                   },
                   false},
        RepaintRow{"a text under a window in front", &WithWindowInFront,
                   [](DisplayState& s) { s.windows[1].panes[2].text = "Disconnected, long"; },
                   false},
        RepaintRow{"a text under the open menu", &TestState,
                   [](DisplayState& s) { s.windows[0].panes[1].text = "Link: Connect now"; }, true},
        // Anything else paints the whole screen.
        RepaintRow{"a pane moved", &TestState,
                   [](DisplayState& s) { s.windows[0].panes[2].frame.left = 80; }, false},
        RepaintRow{"a new tile", &TestState, [](DisplayState& s) { s.SetTile(LeftHalfRed()); },
                   false},
        RepaintRow{"a window gone", &WithWindowInFront,
                   [](DisplayState& s) { s.windows.erase(s.windows.begin()); }, false},
        RepaintRow{"a menu item enabled", &TestState,
                   [](DisplayState& s) { s.menus[2].items[1].enabled = true; }, true}));

// Where the terminal cannot dim, a disabled item is told apart by its parentheses.
TEST(TerminalScreen, DisabledItemsAreInParenthesesWhereTheTerminalCannotDim) {
    // vt100 cannot dim, so its disabled item is in parentheses; xterm dims it and shows the text
    // plain.
    for (const char* term : {"vt100", "xterm"}) {
        PtyTerminal terminal(14, 64, term);
        const DisplayState state = TestState();
        terminal.Screen().Present(state);
        TypeKeys(terminal, "M-v");
        ASSERT_EQ(terminal.NextEvent(), Opening(2));
        terminal.Screen().Present(state);
        const std::vector<std::string> lines = terminal.Screen().TextLines();
        const bool dims = std::string(term) == "xterm";
        EXPECT_NE(lines[3].find(dims ? "|  Dimmed  ^D |" : "| (Dimmed) ^D |"), std::string::npos)
            << term << ": " << lines[3];
        EXPECT_NE(lines[2].find("|* Signal     |"), std::string::npos) << term << ": " << lines[2];
    }
}

} // namespace
