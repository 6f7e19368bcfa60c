#include "windowserver/TerminalScreen.h"

#include "windowserver/PtyTerminal.h"
#include "windowserver/ScreenEventPrinter.h"

#include <algorithm>
#include <curses.h>
#include <gtest/gtest.h>

namespace {

using Kind = ScreenEvent::Kind;

constexpr UInt32 kWindowID = 5;
constexpr SInt32 kAbout = 1;
constexpr SInt32 kClose = 4;
constexpr SInt32 kQuit = 10;
const SInt32 kSignal = SInt32(FourCC("MUSS"));
const SInt32 kDimmed = SInt32(FourCC("DIMD"));

DisplayMenuItem Item(const char* text, SInt32 command, char key = 0, bool enabled = true) {
    DisplayMenuItem item;
    item.text = text;
    item.command = command;
    item.keyEquivalent = key;
    item.enabled = enabled;
    return item;
}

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
    state.menus = {
        {"\x14", {Item("About Test", kAbout)}},
        {"File", {Item("Close", kClose, 'W'), separator, Item("Quit", kQuit, 'Q')}},
        {"View", {signal, Item("Dimmed", kDimmed, 'D', false)}},
    };

    DisplayWindow window;
    window.windowID = kWindowID;
    window.title = "Test";
    window.frame = {32, 16, 32 + 128, 16 + 400};
    window.hasCloseBox = true;
    window.active = true;
    DisplayPane tabs = Pane(DisplayPane::Kind::Tabs, "SMPT", {0, 0, 16, 240});
    tabs.value = 1;
    tabs.tabTitles = {"Link", "Setup", "About"};
    DisplayPane bar = Pane(DisplayPane::Kind::Bar, "BAR1", {32, 0, 48, 160});
    bar.value = 40;
    bar.maxValue = 100;
    DisplayPane on = Pane(DisplayPane::Kind::Button, "ONB1", {48, 0, 64, 48}, "ON");
    on.value = 1;
    DisplayPane off = Pane(DisplayPane::Kind::Button, "OFB1", {48, 56, 64, 112}, "OFF");
    DisplayPane dimmed = Pane(DisplayPane::Kind::Button, "DSB1", {48, 120, 64, 200}, "Apply");
    dimmed.enabled = false;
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
    static const struct {
        std::string_view word;
        const char* terminfo;
    } kNamedKeys[] = {{"F10", "kf10"},   {"BackTab", "kcbt"}, {"Up", "kcuu1"},
                      {"Down", "kcud1"}, {"Left", "kcub1"},   {"Right", "kcuf1"}};
    while (!keys.empty()) {
        const std::size_t end = std::min(keys.find(' '), keys.size());
        const std::string_view word = keys.substr(0, end);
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
        const std::optional<ScreenEvent> event = terminal.NextEvent(300);
        if (!event) break;
        events.push_back(*event);
        if (event->kind == Kind::MenuOpening) terminal.Screen().Present(state);
    }
    if (const std::optional<ScreenEvent> extra = terminal.NextEvent(6)) events.push_back(*extra);
    return events;
}

TEST(TerminalScreen, DrawsTheMenuBarTheWindowAndTheStatusLine) {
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
                               " Dock:      F10 menus  Tab next  Space press  1-9 tab  ^W close\n");
}

TEST(TerminalScreen, DimsDisabledPanesAndReversesTheFocus) {
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(TestState());
    // The screen's curses screen is the current one.
    const auto attributes = [](int row, int column) { return mvwinch(stdscr, row, column); };
    EXPECT_TRUE(attributes(5, 18) & A_DIM);    // [ Apply]
    EXPECT_FALSE(attributes(5, 10) & A_DIM);   // [ OFF]
    EXPECT_TRUE(attributes(2, 3) & A_REVERSE); // the selector has the focus
    EXPECT_FALSE(attributes(5, 10) & A_REVERSE);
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
                               " Dock:      F10 menus  Tab next  Space press  1-9 tab  ^W close\n");
}

TEST(TerminalScreen, RedrawsAtTheNewSizeWhenResized) {
    PtyTerminal terminal(14, 64);
    terminal.Screen().Present(TestState());
    terminal.Resize(6, 30);
    EXPECT_EQ(terminal.NextEvent(), Event(Kind::Redraw));
    EXPECT_EQ(terminal.NextEvent(6), std::nullopt);
    EXPECT_EQ(terminal.Text(), "  @   File   View\n"
                               " +[x]------------------- Test\n"
                               " |[Link] Setup  About\n"
                               " |Status:  Connect\n"
                               " |[######.........] 40\n"
                               " Dock:    F10 menus  Tab next\n");
}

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
    };
    for (const auto& click : kClicks) {
        terminal.Click(click.row, click.column);
        const std::optional<ScreenEvent> event = terminal.NextEvent(click.event ? 300 : 6);
        EXPECT_EQ(event, click.event) << "click at " << click.row << "," << click.column;
        if (event && event->kind == Kind::MenuOpening) terminal.Screen().Present(state);
    }
}

} // namespace
