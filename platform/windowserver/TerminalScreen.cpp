/*
 * Runs curses on duplicated copies of the caller's terminal descriptors, paints each presented
 * DisplayState through TerminalPainter, and turns keys, clicks and signals into ScreenEvents.
 * Present stores the state and draws at once. WaitEvent first hands out a key equivalent that was
 * waiting for fresh item states. It then reads the keys curses holds, draws if the view changed,
 * and polls the terminal and the signal pipe until the deadline. The key and mouse handlers change
 * only mView (open menu, menu item, focused pane) and set mNeedsDraw. Clicks are matched against
 * mZones, the hit zones that the last Paint returned.
 */
#include "platform/windowserver/TerminalScreen.h"

#include "platform/windowserver/ScreenDeadline.h"
#include "platform/windowserver/ScreenKeys.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <curses.h>
#include <cwchar>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The byte that Esc sends; it is also the first byte of an Alt+letter, which HandleKey tells apart
// by the key that follows it at once.
constexpr int kEscape = 27;
// How long, in milliseconds, curses waits after an Esc for the rest of a key sequence; a lone Esc
// is reported only once this time has passed.
constexpr int kEscapeDelayMs = 50;

// The code a terminal sends for Ctrl with an upper-case letter: Control('A') is 1 and Control('Z')
// is 26.
constexpr int Control(char letter) {
    return letter - 'A' + 1;
}

// Enter arrives as a line feed, a carriage return or the keypad's KEY_ENTER, depending on the
// terminal's modes, so all three count.
bool IsEnter(int key) {
    return key == '\n' || key == '\r' || key == KEY_ENTER;
}

// Wraps a duplicate of fd, so closing the stream closes only the duplicate and fd stays open for
// the caller; if fdopen fails, the duplicate is closed and nullptr returned.
std::FILE* OpenStream(int fd, const char* mode) {
    const int copy = dup(fd);
    if (copy < 0) return nullptr;
    std::FILE* stream = fdopen(copy, mode);
    if (stream == nullptr) close(copy);
    return stream;
}

// Ctrl+S and Ctrl+Q are keys here, not flow control.
void KeepFlowControlKeys(int fd) {
    termios modes{};
    if (tcgetattr(fd, &modes) != 0) return;
    // Clearing IXON makes the driver pass Ctrl+S and Ctrl+Q on as keys instead of stopping and
    // restarting output; if tcgetattr fails, the modes are left as they were.
    modes.c_iflag &= ~tcflag_t(IXON);
    tcsetattr(fd, TCSANOW, &modes);
}

} // namespace

TerminalScreen::TerminalScreen(int inFd, int outFd, const char* term) {
    mInFile = OpenStream(inFd, "r");
    mOutFile = OpenStream(outFd, "w");
    if (mInFile != nullptr && mOutFile != nullptr) {
        use_tioctl(TRUE); // the terminal's own size over LINES and COLUMNS
        mScreen = newterm(term, mOutFile, mInFile);
    }
    // Both streams must open and newterm must succeed; on any failure the streams already opened
    // are closed before throwing, because no destructor runs for a constructor that throws.
    if (mScreen == nullptr) {
        if (mInFile != nullptr) std::fclose(mInFile);
        if (mOutFile != nullptr) std::fclose(mOutFile);
        throw std::runtime_error(std::string("cannot draw on the terminal of type '") +
                                 (term != nullptr ? term : "$TERM") + "'");
    }
    // Makes this screen the current one, which every curses call below and every later use of
    // stdscr relies on.
    set_term(mScreen);
    mGuard = std::make_unique<TerminalGuard>(mScreen);
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    // With nodelay, wgetch returns ERR at once when nothing is buffered, which ends the key loop
    // in WaitEvent instead of blocking there; poll does the waiting.
    nodelay(stdscr, TRUE);
    // A refresh goes out whole, in one write, without looking for keys typed meanwhile.
    typeahead(-1);
    curs_set(0);
    set_escdelay(kEscapeDelayMs);
    // Only the left button is reported; with mouseinterval(0), presses arrive at once instead of
    // after curses waits to see whether they make a click.
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED, nullptr);
    mouseinterval(0);
    KeepFlowControlKeys(fileno(mOutFile));
    // Block characters need UTF-8; colours need the terminal's own background for the tile's
    // transparent pixels.
    mView.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Colours count for the tile only when colours start and the default colours can be used, so
    // the terminal's own background can show through the transparent pixels; tileColours is then
    // the palette size, such as 8 or 256.
    if (has_colors() && start_color() == OK && use_default_colors() == OK)
        mView.tileColours = COLORS;
    // Where the terminal cannot dim, the painter puts disabled menu items in parentheses instead.
    mView.dims = (termattrs() & A_DIM) != 0;
    // Saves these modes as the program's terminal modes, so curses can return to them after they
    // are left.
    def_prog_mode();
}

// Makes this screen current first, since another one may be current, and ends curses before the
// guard is released and the screen deleted; closing the two duplicate streams leaves the caller's
// descriptors open.
TerminalScreen::~TerminalScreen() {
    set_term(mScreen);
    endwin();
    mGuard.reset();
    delscreen(mScreen);
    std::fclose(mOutFile);
    std::fclose(mInFile);
}

// Keeps a copy of the state: its menu item states are what menus and key equivalents use from now
// on.
void TerminalScreen::Present(const DisplayState& state) {
    mState = state;
    Draw();
}

void TerminalScreen::PrintSnapshot(const DisplayState&, UInt32) {
    // The terminal shows the window itself.
}

std::optional<ScreenEvent> TerminalScreen::WaitEvent(std::optional<UInt32> timeoutTicks) {
    // The deadline is fixed once here, so keys that give no event do not restart the timeout.
    const ScreenDeadline deadline(timeoutTicks);
    set_term(mScreen);
    // A key equivalent held back until its MenuOpening was answered by Present is settled before
    // any new key is read.
    if (auto event = PendingKeyEquivalent()) return event;
    for (;;) {
        // Keys are read only when the terminal has some, or curses may hold some back.
        for (int key; mInputOpen && mKeysWaiting;) {
            if ((key = wgetch(stdscr)) == ERR) {
                mKeysWaiting = false;
            } else if (auto event = HandleKey(key)) {
                return event;
            }
        }
        // Drawing after the held keys are read shows the result of a burst of keys once, not after
        // each key.
        if (mNeedsDraw) Draw();

        // poll ignores a descriptor of -1, so once the input is closed only the signal pipe is
        // watched.
        pollfd fds[2] = {{mInputOpen ? fileno(mInFile) : -1, POLLIN, 0},
                         {mSignals.ReadFd(), POLLIN, 0}};
        // False means the deadline passed with nothing to report.
        if (!deadline.Poll(fds, 2)) return std::nullopt;
        if (fds[1].revents != 0) {
            if (auto event = mSignals.TakeEvent()) {
                // A Redraw from the signal pipe makes curses take the new size and repaint the
                // whole screen before the event is returned.
                if (event->kind == ScreenEvent::Kind::Redraw) Resize();
                return event;
            }
        }
        if (mInputOpen && fds[0].revents != 0) {
            if (InputClosed(fds[0].revents)) {
                // The terminal is gone: nobody can use the application any more.
                mInputOpen = false;
                return ScreenEvent{.kind = ScreenEvent::Kind::Quit};
            }
            // Readable input is left for the key loop at the start of the next pass.
            mKeysWaiting = true;
        }
    }
}

// Readable with nothing to read is the end of the input, as is an input that cannot say how
// much it holds (such as /dev/null): curses would read nothing from it, again and again.
bool TerminalScreen::InputClosed(int revents) const {
    if (revents & (POLLERR | POLLNVAL | POLLHUP)) return true;
    int waiting = 0;
    return ioctl(fileno(mInFile), FIONREAD, &waiting) != 0 || waiting == 0;
}

std::optional<ScreenEvent> TerminalScreen::HandleKey(int key) {
    if (key == KEY_MOUSE) return HandleMouse();
    // Esc followed at once by a letter is Alt+letter: it opens the menu with that initial, or
    // beeps if no menu has it. Any other following key is pushed back, so the next wgetch reads it
    // as a key of its own.
    if (key == kEscape) {
        const int next = wgetch(stdscr);
        if (next != ERR && next < 0x80 && std::isalpha(next)) {
            const int menu = MenuWithInitial(mState.menus, char(next));
            if (menu >= 0) return OpenMenu(menu);
            beep();
            return std::nullopt;
        }
        if (next != ERR) ungetch(next);
    }
    // While a menu is open, every key goes to the menu, so Tab, digits and 'r' do nothing to the
    // window.
    if (mView.openMenu >= 0) return HandleMenuKey(key);
    // A lone Esc, or one followed by a non-letter, opens the first menu.
    if ((key == kEscape || key == KEY_F(10)) && !mState.menus.empty()) return OpenMenu(0);
    if (key == '\t' || key == KEY_DOWN) {
        MoveFocus(1);
        return std::nullopt;
    }
    if (key == KEY_BTAB || key == KEY_UP) {
        MoveFocus(-1);
        return std::nullopt;
    }
    if (key == KEY_LEFT || key == KEY_RIGHT) {
        const int step = key == KEY_LEFT ? -1 : 1;
        // Left and right change the selector's value when the selector has the focus; anywhere
        // else they move the focus like Shift+Tab and Tab.
        const DisplayPane* focused = FocusedPane();
        if (focused != nullptr && focused->kind == DisplayPane::Kind::Tabs)
            return SelectorValue(step, true);
        MoveFocus(step);
        return std::nullopt;
    }
    if (key == ' ' || IsEnter(key)) return Press();
    // Digits are absolute values, passed with relative false: '3' asks for value 3.
    if (key >= '1' && key <= '9') return SelectorValue(key - '0', false);
    if (key == 'r' || key == 'R') return ScreenEvent{.kind = ScreenEvent::Kind::Reopen};
    // Ctrl+letter becomes its letter: Ctrl+Q is 17, and 'A' + 17 - 1 is 'Q'. Tab (9) and Enter (10
    // or 13) are handled above and never get here.
    if (key >= Control('A') && key <= Control('Z')) return KeyEquivalent(char('A' + key - 1));
    return std::nullopt;
}

std::optional<ScreenEvent> TerminalScreen::HandleMenuKey(int key) {
    const DisplayMenu& menu = mState.menus[std::size_t(mView.openMenu)];
    const int count = int(mState.menus.size());
    if (key == kEscape || key == KEY_F(10)) {
        CloseMenu();
    } else if (key == KEY_UP || key == KEY_DOWN) {
        MoveMenuItem(key == KEY_UP ? -1 : 1);
    } else if (key == KEY_LEFT || key == KEY_RIGHT) {
        // Left adds count - 1 instead of subtracting 1, so the modulo never sees a negative
        // number: with 3 menus, Left from menu 0 opens (0 + 2) % 3, which is menu 2.
        return OpenMenu((mView.openMenu + (key == KEY_LEFT ? count - 1 : 1)) % count);
    } else if (key == ' ' || IsEnter(key)) {
        // Enter on no item, a separator or a disabled item beeps and leaves the menu open.
        if (mView.menuItem >= 0 && std::size_t(mView.menuItem) < menu.items.size()) {
            const DisplayMenuItem& item = menu.items[std::size_t(mView.menuItem)];
            if (item.enabled && !item.separator) {
                CloseMenu();
                return ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = item.command};
            }
        }
        beep();
    } else if (key >= Control('A') && key <= Control('Z') && key != '\t') {
        CloseMenu();
        return KeyEquivalent(char('A' + key - 1));
    }
    return std::nullopt;
}

// While a menu is open, a click only chooses one of its enabled items, goes to another menu
// or closes the menu: it never reaches what lies under the menu.
std::optional<ScreenEvent> TerminalScreen::HandleMouse() {
    MEVENT mouse{};
    // Only a left press or click acts; a release on its own is ignored.
    if (getmouse(&mouse) != OK || (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0)
        return std::nullopt;
    const bool menuOpen = mView.openMenu >= 0;
    // mZones lists the topmost zone first, so the first zone that holds the cell wins.
    for (const HitZone& zone : mZones) {
        if (mouse.y != zone.row || mouse.x < zone.column || mouse.x >= zone.column + zone.width)
            continue;
        const ScreenEvent::Kind kind = zone.event.kind;
        // The title of a menu that is not open always opens it. The open menu's own title falls
        // through and, like anything that is not a menu item, closes the menu.
        if (kind == ScreenEvent::Kind::MenuOpening && zone.event.index != mView.openMenu)
            return OpenMenu(zone.event.index);
        if (menuOpen && kind != ScreenEvent::Kind::Command) break;
        CloseMenu();
        // A clicked pane takes the focus, so a later Space or Enter presses the same button.
        if (kind == ScreenEvent::Kind::ClickPane) mView.focusPane = zone.event.paneID;
        return zone.event;
    }
    CloseMenu();
    return std::nullopt;
}

std::optional<ScreenEvent> TerminalScreen::KeyEquivalent(char letter) {
    auto event = mKeyEquivalents.Press(mState, letter);
    // A letter the queue turns into no event beeps.
    if (!event) beep();
    return event;
}

std::optional<ScreenEvent> TerminalScreen::PendingKeyEquivalent() {
    if (!mKeyEquivalents.Waiting()) return std::nullopt;
    auto command = mKeyEquivalents.Take(mState.menus);
    if (!command) beep();
    return command;
}

std::optional<ScreenEvent> TerminalScreen::Press() {
    // With no window shown, Space and Enter reopen; otherwise only a focused button gives a click,
    // addressed to the front window.
    if (mState.windows.empty()) return ScreenEvent{.kind = ScreenEvent::Kind::Reopen};
    const DisplayPane* focused = FocusedPane();
    if (focused == nullptr || focused->kind != DisplayPane::Kind::Button) return std::nullopt;
    return ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                       .windowID = mState.windows.front().windowID,
                       .paneID = focused->paneID};
}

std::optional<ScreenEvent> TerminalScreen::SelectorValue(SInt32 value, bool relative) {
    // Keys act only on the front window, the first in windows.
    if (mState.windows.empty()) return std::nullopt;
    return ::SelectorValue(mState.windows.front(), mView.focusPane, value, relative);
}

ScreenEvent TerminalScreen::OpenMenu(int index) {
    mView.openMenu = index;
    mView.menuItem = -1;
    // The menu is drawn once the caller answers MenuOpening with Present, so it shows fresh item
    // states.
    mNeedsDraw = true;
    return ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = index};
}

void TerminalScreen::CloseMenu() {
    // Closing when no menu is open asks for no redraw.
    if (mView.openMenu < 0) return;
    mView.openMenu = -1;
    mView.menuItem = -1;
    mNeedsDraw = true;
}

void TerminalScreen::MoveFocus(int step) {
    if (mState.windows.empty()) return;
    mView.focusPane = StepFocus(mState.windows.front(), mView.focusPane, step);
    mNeedsDraw = true;
}

void TerminalScreen::MoveMenuItem(int step) {
    const std::vector<DisplayMenuItem>& items = mState.menus[std::size_t(mView.openMenu)].items;
    const int item = StepMenuItem(items, mView.menuItem, step);
    // If the step leaves the item where it was, no redraw is asked for.
    if (item == mView.menuItem) return;
    mView.menuItem = item;
    mNeedsDraw = true;
}

const DisplayPane* TerminalScreen::FocusedPane() const {
    if (mState.windows.empty()) return nullptr;
    return FocusablePane(mState.windows.front(), mView.focusPane);
}

// Keeps the view within what the state holds: a menu that is there, an item of it, a focus
// on a pane that can take it.
void TerminalScreen::Normalise() {
    // A new state with fewer menus can leave openMenu out of range; the menu is then closed.
    if (mView.openMenu >= int(mState.menus.size())) mView.openMenu = -1;
    if (mView.openMenu >= 0) {
        const std::vector<DisplayMenuItem>& items = mState.menus[std::size_t(mView.openMenu)].items;
        if (mView.menuItem < 0 || mView.menuItem >= int(items.size()))
            mView.menuItem = FirstUsableMenuItem(items);
    }
    // A focus on a pane that is gone or cannot take it moves to the pane StepFocus picks from 0
    // with a step of 0; with no window it is 0.
    if (FocusedPane() == nullptr)
        mView.focusPane = mState.windows.empty() ? 0 : StepFocus(mState.windows.front(), 0, 0);
}

void TerminalScreen::Draw() {
    Normalise();
    // Normalise runs first, so the painter never sees a view that points past the state.
    mZones = mPainter.Paint(mState, mView);
    wmove(stdscr, LINES - 1, 0);
    wrefresh(stdscr); // curses sends only what differs from the terminal's screen
    mNeedsDraw = false;
}

// resize_term rather than resizeterm: the Redraw event comes from the signal, not a key.
void TerminalScreen::Resize() {
    winsize size{};
    // The size is read from the output terminal itself; a failed or zero answer keeps the old size
    // but still repaints.
    if (ioctl(fileno(mOutFile), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    // After a resize, what the terminal shows is unknown: clearok makes the next refresh clear and
    // resend everything, and the painter repaints every cell.
    clearok(curscr, TRUE);
    mPainter.PaintWholeNextTime();
    Draw();
}

// Reads what curses holds for stdscr, which is the last Draw, not bytes read back from the
// terminal.
std::vector<std::string> TerminalScreen::TextLines() const {
    set_term(mScreen);
    std::vector<std::string> lines;
    for (int row = 0; row < LINES; ++row) {
        std::string line;
        for (int column = 0; column < COLS; ++column) {
            cchar_t cell{};
            wchar_t text[CCHARW_MAX + 1] = {};
            attr_t attributes = 0;
            short pair = 0;
            if (mvwin_wch(stdscr, row, column, &cell) != OK ||
                getcchar(&cell, text, &attributes, &pair, nullptr) == ERR) {
                line += '?';
                continue;
            }
            const wchar_t c = text[0];
            // In the alternate character set, 'q' is the horizontal line and 'x' the vertical one;
            // every other line-drawing glyph, such as a corner or a tee, shows as '+'.
            if (attributes & A_ALTCHARSET) {
                line += c == L'q' ? '-' : c == L'x' ? '|' : '+';
            } else if (c < 0x80) {
                // An empty cell reads as NUL and shows as a blank.
                line += c == L'\0' ? ' ' : char(c);
            } else {
                char bytes[MB_LEN_MAX];
                std::mbstate_t state{};
                // Encoded in the current locale; a character it cannot encode becomes '?'.
                const std::size_t length = std::wcrtomb(bytes, c, &state);
                line += length == std::size_t(-1) ? std::string("?") : std::string(bytes, length);
            }
        }
        // On an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}
