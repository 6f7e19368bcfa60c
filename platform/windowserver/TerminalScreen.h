#pragma once
// The screen a person uses: draws the DisplayState on a text terminal with curses and turns
// keys and mouse clicks into screen events.
//
// Keys: F10 or Esc opens the menus (Alt+letter opens the menu of that initial); in a menu,
// up/down move, left/right go to the next menu, Enter chooses, Esc closes. A menu item's key
// equivalent K is Ctrl+K. Tab/Shift+Tab and up/down move the focus over the buttons and the
// selector of the front window; Space or Enter presses the focused button; left/right on the
// selector, or the digits 1-9, choose its value. Ctrl+W is the close box, unless a menu item
// has W as its key equivalent. 'r' (or Enter while no window is shown) reopens. Ctrl+C quits
// through SIGINT. A click on a menu title, an item, a button, a selector title or the close
// box "[x]" does what the keys do; a click on the Dock tile reopens. While a menu is open, a
// click only chooses one of its enabled items or another menu, and else closes the menu.
// Block characters and colours follow the locale (UTF-8 or not) and the terminal's colours.
//
// Before a menu shows, or a key equivalent is acted on, WaitEvent reports MenuOpening and the
// item states of the next Present are used; a disabled item does nothing.

#include "platform/windowserver/KeyEquivalentQueue.h"
#include "platform/windowserver/Screen.h"
#include "platform/windowserver/SignalEvents.h"
#include "platform/windowserver/TerminalGuard.h"
#include "platform/windowserver/TerminalPainter.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct screen;

class TerminalScreen : public Screen {
public:
    // Runs curses on the terminal at inFd and outFd (they stay the caller's) of type term
    // (nullptr: $TERM). Throws std::runtime_error when the terminal cannot be used.
    TerminalScreen(int inFd, int outFd, const char* term = nullptr);
    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void Present(const DisplayState& state) override;
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> timeoutTicks) override;
    void PrintSnapshot(const DisplayState& state, UInt32 windowID) override;

    // The text on the screen now, one string a row without its trailing blanks; line drawing
    // shows as '-', '|' and '+'.
    std::vector<std::string> TextLines() const;

private:
    std::optional<ScreenEvent> HandleKey(int key);
    std::optional<ScreenEvent> HandleMenuKey(int key);
    std::optional<ScreenEvent> HandleMouse();
    std::optional<ScreenEvent> KeyEquivalent(char letter);
    std::optional<ScreenEvent> PendingKeyEquivalent();
    std::optional<ScreenEvent> Press();
    std::optional<ScreenEvent> SelectorValue(SInt32 value, bool relative);
    ScreenEvent OpenMenu(int index);
    void CloseMenu();
    void MoveFocus(int step);
    void MoveMenuItem(int step);
    const DisplayPane* FocusedPane() const;
    void Normalise();
    void Draw();
    void Resize();
    bool InputClosed(int revents) const;

    SignalEvents mSignals{true};
    std::FILE* mInFile = nullptr;
    std::FILE* mOutFile = nullptr;
    screen* mScreen = nullptr;
    std::unique_ptr<TerminalGuard> mGuard;
    DisplayState mState;
    TerminalView mView;
    TerminalPainter mPainter;
    std::vector<HitZone> mZones;
    KeyEquivalentQueue mKeyEquivalents;
    bool mNeedsDraw = true;
    bool mInputOpen = true;
    // The terminal had input that curses has not read to its end (a key handled leaves the rest).
    bool mKeysWaiting = true;
};
