/*
 * Turns each presented display state into X windows, a menu window and a tile, and turns X events
 * into screen events. Present stores the state and draws at once; WaitEvent drains xcb's events
 * through HandleEvent, which passes keys, buttons, motion and client messages to handlers that
 * either return a ScreenEvent or change mView through SetView. SetView only marks a redraw, which
 * WaitEvent performs before it blocks, so several view changes in one pass cost a single Draw.
 * Draw fits the view to the state, makes, presents and unmaps the X11Window objects it owns, then
 * updates the menu window, the windows' icon and the tile.
 */
#include "platform/windowserver/X11Screen.h"

#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/DockTileIcon.h"
#include "platform/windowserver/ScreenDeadline.h"
#include "platform/windowserver/ScreenKeys.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <stdexcept>

namespace {

// X's first pointer button; the press and release handlers ignore every other button.
constexpr xcb_button_t kLeftButton = 1;

// Space counts as Enter, so it chooses a menu item and presses the focused button as Return does.
bool IsEnter(xcb_keysym_t key) {
    return key == XK_Return || key == XK_KP_Enter || key == XK_space;
}

// Half-open box: the right and bottom edges are outside, so a pixel on an edge that two
// neighbouring zones share hits only one of them.
bool Inside(const Rect& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The letter of a letter key, upper case; 0 for any other key.
char LetterOf(xcb_keysym_t key) {
    // Relies on the keysyms of a to z and of A to Z running in order, so case folds by offset:
    // XK_c gives 'A' + 2, which is 'C'.
    if (key >= XK_a && key <= XK_z) return char('A' + (key - XK_a));
    if (key >= XK_A && key <= XK_Z) return char('A' + (key - XK_A));
    return 0;
}

} // namespace

// Members are built in their order of declaration, and mX comes before mTile and mMenu, so the
// connection is open when they take it.
X11Screen::X11Screen(const char* displayName) : mX(displayName), mTile(mX), mMenu(mX) {
    // A tray manager that starts announces itself to the root window's structure listeners.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(mX.Get(), mX.Screen()->root, XCB_CW_EVENT_MASK, &mask);
}

// The windows are destroyed here rather than with the other members so that the flush below sends
// what was queued up to and during their destruction.
X11Screen::~X11Screen() {
    mTile.Hide();
    mWindows.clear();
    xcb_flush(mX.Get());
}

// The new state is drawn at once, and any pending view change goes with it, since Draw clears
// mNeedsDraw.
void X11Screen::Present(const DisplayState& state) {
    mState = state;
    Draw();
}

void X11Screen::PrintSnapshot(const DisplayState&, UInt32) {
    // The windows show themselves.
}

xcb_window_t X11Screen::WindowOf(UInt32 windowID) const {
    const X11Window* window = Find(windowID);
    return window != nullptr ? window->Id() : 0;
}

std::vector<DesktopHitZone> X11Screen::HitZones(UInt32 windowID) const {
    const X11Window* window = Find(windowID);
    return window != nullptr ? window->Zones() : std::vector<DesktopHitZone>{};
}

// A key equivalent held back by the queue is answered before any X event. Each pass drains the
// events, reports a lost connection once as Quit, redraws and flushes if needed, then blocks in
// poll on the X socket and the signal pipe until the deadline.
std::optional<ScreenEvent> X11Screen::WaitEvent(std::optional<UInt32> timeoutTicks) {
    using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
    // Built first, so the timeout counts from the call and not from each pass of the loop.
    const ScreenDeadline deadline(timeoutTicks);
    if (auto event = PendingKeyEquivalent()) return event;
    xcb_connection_t* c = mX.Get();
    for (;;) {
        // The socket is read only when it has something; replies awaited while drawing may
        // have queued events without it.
        for (;;) {
            xcb_generic_event_t* raw =
                mServerWrote ? xcb_poll_for_event(c) : xcb_poll_for_queued_event(c);
            if (raw == nullptr) break;
            const Event event(raw, &std::free);
            if (auto result = HandleEvent(*event)) return result;
        }
        // The socket was just read until empty, so later passes take only xcb's queue until poll
        // reports the socket readable again.
        mServerWrote = false;
        // mGone keeps this to a single Quit; after it the socket is left out of poll, and only a
        // signal or the deadline ends a wait.
        if (mX.Failed() && !mGone) {
            // The display is gone: nobody can use the application any more.
            mGone = true;
            return ScreenEvent{.kind = ScreenEvent::Kind::Quit};
        }
        if (!mGone) {
            if (mNeedsDraw) Draw();
            xcb_flush(c);
            // Drawing may block on a reply, such as the coordinates UpdateMenu asks for, and xcb
            // queues events that arrive meanwhile; poll would not wake for bytes already read, so
            // the queue is checked before blocking.
            if (xcb_generic_event_t* raw = xcb_poll_for_queued_event(c)) {
                const Event event(raw, &std::free);
                if (auto result = HandleEvent(*event)) return result;
                // Back to the draining loop, as the handled event may have changed the view again.
                continue;
            }
        }

        // poll ignores an entry whose descriptor is negative, so once the display is gone only the
        // signal pipe and the deadline count.
        pollfd fds[2] = {{mGone ? -1 : mX.Fd(), POLLIN, 0}, {mSignals.ReadFd(), POLLIN, 0}};
        // A false result from the deadline's poll ends the wait with no event.
        if (!deadline.Poll(fds, 2)) return std::nullopt;
        if (fds[1].revents != 0) {
            // A signal that yields no event falls through, and the loop goes on waiting.
            if (auto event = mSignals.TakeEvent()) return event;
        }
        // The next drain reads the socket only when poll said it has bytes.
        mServerWrote = fds[0].revents != 0;
    }
}

std::optional<ScreenEvent> X11Screen::HandleEvent(const xcb_generic_event_t& event) {
    // The top bit of response_type marks an event sent by another client, so it is masked off to
    // dispatch those the same way; a type of 0 is an error reply, not an event.
    switch (event.response_type & 0x7F) {
    case 0:
        ReportError(reinterpret_cast<const xcb_generic_error_t&>(event));
        return std::nullopt;
    case XCB_EXPOSE: {
        const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
        // Framework windows and the menu repaint for each exposed rectangle; the tile repaints
        // only on the last of a series, when count reaches 0.
        if (X11Window* window = FindXWindow(expose.window))
            window->Expose(expose);
        else if (expose.window == mMenu.Id())
            mMenu.Expose(expose);
        else if (expose.window == mTile.Id() && expose.count == 0)
            mTile.Expose();
        return std::nullopt;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (configure.window == mTile.Id()) mTile.Resized(configure);
        return std::nullopt;
    }
    case XCB_REPARENT_NOTIFY: {
        // Given back to the root window by a tray that stopped.
        const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        // Only a docked tile that was reparented onto the root window is renewed; other
        // reparentings of it are ignored.
        if (reparent.window == mTile.Id() && mTile.IsDocked() &&
            reparent.parent == mX.Screen()->root)
            mTile.Renew(false);
        return std::nullopt;
    }
    case XCB_DESTROY_NOTIFY: {
        // Gone with a tray that stopped.
        const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        // Renew is given true here, where the tile's X window was destroyed, and false where it
        // was only reparented or a tray appeared.
        if (destroy.window == mTile.Id()) mTile.Renew(true);
        return std::nullopt;
    }
    case XCB_KEY_PRESS:
        return HandleKey(reinterpret_cast<const xcb_key_press_event_t&>(event));
    case XCB_BUTTON_PRESS:
        return HandlePress(reinterpret_cast<const xcb_button_press_event_t&>(event));
    case XCB_BUTTON_RELEASE:
        return HandleRelease(reinterpret_cast<const xcb_button_release_event_t&>(event));
    case XCB_MOTION_NOTIFY:
        HandleMotion(reinterpret_cast<const xcb_motion_notify_event_t&>(event));
        return std::nullopt;
    case XCB_CLIENT_MESSAGE:
        return HandleClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(event));
    case XCB_MAPPING_NOTIFY:
        // The keyboard mapping changed; the const_cast only matches RefreshKeyboard's non-const
        // parameter.
        mX.RefreshKeyboard(const_cast<xcb_mapping_notify_event_t*>(
            reinterpret_cast<const xcb_mapping_notify_event_t*>(&event)));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Keys are tried in a fixed order: nothing without a window, then Alt+letter for a menu initial,
// then the open menu, then Ctrl+letter as a key equivalent, then the front window's focus keys.
std::optional<ScreenEvent> X11Screen::HandleKey(const xcb_key_press_event_t& event) {
    if (mState.windows.empty()) return std::nullopt;
    const bool shift = (event.state & XCB_MOD_MASK_SHIFT) != 0;
    const bool control = (event.state & XCB_MOD_MASK_CONTROL) != 0;
    const bool alt = (event.state & XCB_MOD_MASK_1) != 0;
    // Shift is passed to the lookup, while LetterOf folds case, so Shift never changes which
    // letter a shortcut matches.
    const xcb_keysym_t key = mX.KeysymOf(event.detail, shift);
    const char letter = LetterOf(key);
    if (alt && letter != 0) {
        const int menu = MenuWithInitial(mState.menus, letter);
        if (menu >= 0) return OpenMenu(menu, true);
        Bell();
        return std::nullopt;
    }
    // The letter goes along only with Control, so a plain letter in an open menu matches none of
    // HandleMenuKey's cases and does nothing.
    if (mView.openMenu >= 0) return HandleMenuKey(key, control ? letter : 0);
    if (control && letter != 0) return KeyEquivalent(letter);
    const DisplayWindow& front = mState.windows.front();
    // Handlers change a copy; SetView compares it with mView, so a step that leaves the focus
    // where it was does not redraw.
    DesktopView view = mView;
    switch (key) {
    case XK_F10:
        if (!mState.menus.empty()) return OpenMenu(0, true);
        return std::nullopt;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_Up:
    case XK_Down: {
        // Up, Shift+Tab and ISO_Left_Tab, the keysym Shift+Tab gives on many layouts, step back;
        // Down and Tab step forward.
        const bool back = key == XK_ISO_Left_Tab || key == XK_Up || (key == XK_Tab && shift);
        view.focusedPane = StepFocus(front, mView.focusedPane, back ? -1 : 1);
        SetView(view);
        return std::nullopt;
    }
    case XK_Left:
    case XK_Right: {
        const int step = key == XK_Left ? -1 : 1;
        const DisplayPane* focused = FocusablePane(front, mView.focusedPane);
        // On a tab selector left and right choose the neighbouring tab; anywhere else they move
        // the focus like Up and Down.
        if (focused != nullptr && focused->kind == DisplayPane::Kind::Tabs)
            return SelectorValue(front, mView.focusedPane, step, true);
        view.focusedPane = StepFocus(front, mView.focusedPane, step);
        SetView(view);
        return std::nullopt;
    }
    default:
        if (IsEnter(key)) return Press();
        return std::nullopt;
    }
}

std::optional<ScreenEvent> X11Screen::HandleMenuKey(xcb_keysym_t key, char controlLetter) {
    // Called only while a menu is open, and openMenu is kept within mState.menus by Normalise, so
    // the index is valid.
    const std::vector<DisplayMenuItem>& items = mState.menus[std::size_t(mView.openMenu)].items;
    const int count = int(mState.menus.size());
    if (controlLetter != 0) {
        // A key equivalent closes the menu first and is then handled as it would be with no menu
        // open.
        CloseMenu();
        return KeyEquivalent(controlLetter);
    }
    if (key == XK_Escape || key == XK_F10) {
        CloseMenu();
    } else if (key == XK_Up || key == XK_Down) {
        DesktopView view = mView;
        view.highlightedItem = StepMenuItem(items, mView.highlightedItem, key == XK_Up ? -1 : 1);
        SetView(view);
    } else if (key == XK_Left || key == XK_Right) {
        // Adding count - 1 modulo count steps back without a negative remainder: with 3 menus,
        // Left from menu 0 gives (0 + 2) % 3 = 2 and Right from menu 2 gives (2 + 1) % 3 = 0.
        return OpenMenu((mView.openMenu + (key == XK_Left ? count - 1 : 1)) % count, true);
    } else if (IsEnter(key)) {
        const int at = mView.highlightedItem;
        // Nothing highlighted, a disabled item or a separator rings the bell instead of choosing.
        if (at >= 0 && at < int(items.size()) && items[std::size_t(at)].enabled &&
            !items[std::size_t(at)].separator) {
            const SInt32 command = items[std::size_t(at)].command;
            CloseMenu();
            return ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = command};
        }
        Bell();
    }
    return std::nullopt;
}

// A press on the shown tile reopens, a press outside every zone closes any open menu, a menu title
// toggles its menu, and other zones close the menu and either arm a button for the release or are
// reported at once.
std::optional<ScreenEvent> X11Screen::HandlePress(const xcb_button_press_event_t& event) {
    if (event.detail != kLeftButton) return std::nullopt;
    if (event.event == mTile.Id() && mTile.IsShown())
        return ScreenEvent{.kind = ScreenEvent::Kind::Reopen};
    const DesktopHitZone* zone = ZoneAt(event.event, event.event_x, event.event_y);
    if (zone == nullptr) {
        CloseMenu();
        return std::nullopt;
    }
    const ScreenEvent hit = zone->event;
    if (hit.kind == ScreenEvent::Kind::MenuOpening) {
        // Pressing the title of the menu already open closes it.
        if (hit.index == mView.openMenu) {
            CloseMenu();
            return std::nullopt;
        }
        // Opened with the mouse, so no item is highlighted until the pointer moves over one.
        return OpenMenu(hit.index, false);
    }
    DesktopView view = mView;
    view.openMenu = -1;
    view.highlightedItem = -1;
    // A button or a tab selector that is clicked also takes the keyboard focus.
    if (hit.kind == ScreenEvent::Kind::ClickPane || hit.kind == ScreenEvent::Kind::SelectValue)
        view.focusedPane = hit.paneID;
    if (hit.kind == ScreenEvent::Kind::ClickPane) {
        // The click comes with the release, when it is still on the button.
        view.pressedPane = hit.paneID;
        SetView(view);
        return std::nullopt;
    }
    // Any other hit, such as a menu command or a tab, is reported on the press itself.
    SetView(view);
    return hit;
}

std::optional<ScreenEvent> X11Screen::HandleRelease(const xcb_button_release_event_t& event) {
    // The release always disarms the pressed button, and reports the click only when it ends on
    // that same button's zone, so dragging off a button cancels it.
    if (event.detail != kLeftButton || mView.pressedPane == 0) return std::nullopt;
    const FourCharCode pressed = mView.pressedPane;
    DesktopView view = mView;
    view.pressedPane = 0;
    SetView(view);
    const DesktopHitZone* zone = ZoneAt(event.event, event.event_x, event.event_y);
    if (zone == nullptr || zone->event.kind != ScreenEvent::Kind::ClickPane ||
        zone->event.paneID != pressed)
        return std::nullopt;
    return zone->event;
}

// The pointer over an item of the open menu highlights it.
void X11Screen::HandleMotion(const xcb_motion_notify_event_t& event) {
    if (mView.openMenu < 0) return;
    const DesktopHitZone* zone = ZoneAt(event.event, event.event_x, event.event_y);
    // A menu zone carries only the command, so the item is found by it; with two items of one
    // command the first is highlighted.
    if (zone == nullptr || zone->event.kind != ScreenEvent::Kind::Command) return;
    const std::vector<DisplayMenuItem>& items = mState.menus[std::size_t(mView.openMenu)].items;
    const auto item = std::find_if(items.begin(), items.end(), [&](const DisplayMenuItem& it) {
        return !it.separator && it.command == zone->event.command;
    });
    if (item == items.end()) return;
    DesktopView view = mView;
    view.highlightedItem = int(item - items.begin());
    SetView(view);
}

std::optional<ScreenEvent> X11Screen::HandleClientMessage(const xcb_client_message_event_t& event) {
    // A tray manager that starts sends MANAGER with its selection in data32[1]; only the tray's
    // selection counts, and only a tile that is not docked is renewed.
    if (event.type == mX.Atom("MANAGER") && event.format == 32 &&
        event.data.data32[1] == mTile.TraySelection()) {
        if (!mTile.IsDocked()) mTile.Renew(false);
        return std::nullopt;
    }
    if (event.type != mX.Atom("WM_PROTOCOLS") || event.format != 32 ||
        event.data.data32[0] != mX.Atom("WM_DELETE_WINDOW"))
        return std::nullopt;
    const X11Window* window = FindXWindow(event.window);
    // The window manager's close request counts only for a mapped window whose shown state has a
    // close box; any other is ignored.
    if (window == nullptr || !window->IsMapped() || !window->Shown().hasCloseBox)
        return std::nullopt;
    return ScreenEvent{.kind = ScreenEvent::Kind::CloseBox, .windowID = window->WindowID()};
}

std::optional<ScreenEvent> X11Screen::KeyEquivalent(char letter) {
    auto event = mKeyEquivalents.Press(mState, letter);
    // The bell rings when the queue has nothing to report for the letter.
    if (!event) Bell();
    return event;
}

std::optional<ScreenEvent> X11Screen::PendingKeyEquivalent() {
    if (!mKeyEquivalents.Waiting()) return std::nullopt;
    // Answers a key equivalent held back by the queue, now against the menus of the state
    // presented since; when Take yields nothing, the bell rings.
    auto command = mKeyEquivalents.Take(mState.menus);
    if (!command) Bell();
    return command;
}

std::optional<ScreenEvent> X11Screen::Press() {
    // Callers have checked that a window is shown, so front() is valid.
    const DisplayWindow& front = mState.windows.front();
    const DisplayPane* focused = FocusablePane(front, mView.focusedPane);
    if (focused == nullptr || focused->kind != DisplayPane::Kind::Button) return std::nullopt;
    return ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                       .windowID = front.windowID,
                       .paneID = focused->paneID};
}

// The highlight is not chosen here: Normalise picks the first usable item at the next Draw, which
// comes after the application answers MenuOpening with a new Present, so the item states it uses
// are current.
ScreenEvent X11Screen::OpenMenu(int index, bool highlightFirst) {
    DesktopView view = mView;
    view.openMenu = index;
    view.highlightedItem = -1;
    mHighlightFirst = highlightFirst;
    SetView(view);
    return ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = index};
}

void X11Screen::CloseMenu() {
    // Does nothing while no menu is open, so it is safe to call from every path that might close
    // one.
    if (mView.openMenu < 0) return;
    DesktopView view = mView;
    view.openMenu = -1;
    view.highlightedItem = -1;
    SetView(view);
}

void X11Screen::SetView(const DesktopView& view) {
    // An equal view sets no redraw, so handlers may call this freely.
    if (view == mView) return;
    mView = view;
    mNeedsDraw = true;
}

// The menu window is tried first while shown, then a mapped framework window; zones are listed
// topmost first, so the first that holds the point wins.
const DesktopHitZone* X11Screen::ZoneAt(xcb_window_t window, int x, int y) const {
    const std::vector<DesktopHitZone>* zones = nullptr;
    if (window == mMenu.Id() && mMenu.IsShown()) {
        zones = &mMenu.Zones();
    } else if (const X11Window* found = FindXWindow(window); found && found->IsMapped()) {
        zones = &found->Zones();
    }
    if (zones == nullptr) return nullptr;
    for (const DesktopHitZone& zone : *zones)
        if (Inside(zone.box, x, y)) return &zone;
    return nullptr;
}

X11Window* X11Screen::FindXWindow(xcb_window_t window) const {
    for (const auto& candidate : mWindows)
        if (candidate->Id() == window) return candidate.get();
    return nullptr;
}

X11Window* X11Screen::Find(UInt32 windowID) const {
    for (const auto& candidate : mWindows)
        if (candidate->WindowID() == windowID) return candidate.get();
    return nullptr;
}

// Keeps the view within what the state holds: a menu that is there, an item of it, a focus
// on a pane of the front window that can take it.
void X11Screen::Normalise() {
    // A menu index beyond a state that now has fewer menus closes the menu.
    if (mView.openMenu >= int(mState.menus.size())) mView.openMenu = -1;
    if (mView.openMenu < 0) {
        mView.highlightedItem = -1;
    } else {
        const std::vector<DisplayMenuItem>& items = mState.menus[std::size_t(mView.openMenu)].items;
        if (mView.highlightedItem >= int(items.size())) mView.highlightedItem = -1;
        // Done once per opening: mHighlightFirst is cleared by the first Draw with the menu open,
        // so later redraws keep a highlight the user removed.
        if (mView.highlightedItem < 0 && mHighlightFirst)
            mView.highlightedItem = FirstUsableMenuItem(items);
        mHighlightFirst = false;
    }
    if (mState.windows.empty()) {
        // With no window the whole view resets, the open menu and focus included.
        mView = DesktopView{};
        return;
    }
    const DisplayWindow& front = mState.windows.front();
    if (FocusablePane(front, mView.focusedPane) == nullptr)
        mView.focusedPane = StepFocus(front, 0, 0);
    // A pressed pane that is gone or no longer focusable is disarmed, so its release cannot click
    // it.
    if (FocusablePane(front, mView.pressedPane) == nullptr) mView.pressedPane = 0;
}

void X11Screen::Draw() {
    Normalise();
    for (const DisplayWindow& shown : mState.windows) {
        if (Find(shown.windowID) != nullptr) continue;
        // A window is made the first time its ID appears and gets the current icon at once;
        // objects are not erased here, only unmapped below, so an ID keeps its X window.
        mWindows.emplace_back(std::make_unique<X11Window>(mX, shown))->SetIcon(mIcon);
    }
    // An alert belongs to the first window behind it that is no alert itself, before it maps.
    for (std::size_t i = 0; i < mState.windows.size(); ++i) {
        if (!mState.windows[i].dialog) continue;
        xcb_window_t owner = 0;
        // With windows ordered alert A, alert B, document C, both alerts get C's X window as
        // owner; an alert with no document behind it gets 0.
        for (std::size_t j = i + 1; j < mState.windows.size() && owner == 0; ++j)
            if (!mState.windows[j].dialog) owner = Find(mState.windows[j].windowID)->Id();
        Find(mState.windows[i].windowID)->SetOwner(owner);
    }
    for (std::size_t i = 0; i < mState.windows.size(); ++i)
        Find(mState.windows[i].windowID)
            ->Present(mState.windows[i], mState.menus, i == 0 ? mView : DesktopView{});
    for (const auto& window : mWindows) {
        const bool shown =
            std::any_of(mState.windows.begin(), mState.windows.end(),
                        [&](const DisplayWindow& w) { return w.windowID == window->WindowID(); });
        if (!shown) window->Unmap();
    }
    if (!mState.windows.empty()) {
        const DisplayWindow& front = mState.windows.front();
        // Raises only when the front window changed, not on every draw.
        if (front.windowID != mFrontID) Find(front.windowID)->Raise();
        mFrontID = front.windowID;
        // The title is kept so the tile can show it after the last window goes.
        mTitle = front.title;
    } else {
        mFrontID = 0;
    }
    // After the windows, because UpdateMenu needs the front window's X window to place the menu.
    UpdateMenu();
    UpdateIcon();
    UpdateTile();
    xcb_flush(mX.Get());
    mNeedsDraw = false;
}

// The open menu below its title in the front window, wherever the window manager put that.
void X11Screen::UpdateMenu() {
    if (mView.openMenu < 0 || mState.windows.empty()) {
        mMenu.Hide();
        mMenuShown = -1;
        return;
    }
    // The open menu's title box in the framework's pixels; the menu goes below it with the title's
    // width.
    const Rect title = DesktopMenuTitles(mState.menus)[std::size_t(mView.openMenu)];
    // The position is asked of the server once for each menu opened, a blocking round trip: with
    // scale 2 and a title at left 40, the point (80, twice the bar height) of the front window is
    // translated to root coordinates.
    if (mView.openMenu != mMenuShown) {
        xcb_connection_t* c = mX.Get();
        const double scale = mX.Scale();
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(
                c,
                xcb_translate_coordinates(c, Find(mState.windows.front().windowID)->Id(),
                                          mX.Screen()->root,
                                          SInt16(std::lround(title.left * scale)),
                                          SInt16(std::lround(kDesktopMenuBarHeight * scale))),
                nullptr),
            &std::free);
        // Without a reply the menu goes to the screen's top left.
        mMenuLeft = at ? at->dst_x : 0;
        mMenuTop = at ? at->dst_y : 0;
        mMenuShown = mView.openMenu;
    }
    mMenu.Show(mState.menus[std::size_t(mView.openMenu)], mView.highlightedItem,
               title.right - title.left, mMenuLeft, mMenuTop);
}

// Each new tile image becomes the icon of every window; the same pixels again change nothing.
// An image shown before takes the icon made then.
void X11Screen::UpdateIcon() {
    constexpr std::size_t kKnownIcons = 8;
    // An empty image stands for no tile, so the comparisons below always have an image on both
    // sides.
    static const auto kNoImage = std::make_shared<const DockTileImage>();
    const std::shared_ptr<const DockTileImage> image = mState.dockTile ? mState.dockTile : kNoImage;
    if (image == mIconImage) return;
    // A new object with the same pixels is taken as the current image but changes no icon.
    const bool same = *image == *mIconImage;
    mIconImage = image;
    if (same) return;
    // A known icon matches by object or by pixels, so a badge cycling through a few images does
    // not rebuild their icons.
    const auto known = std::find_if(mKnownIcons.begin(), mKnownIcons.end(), [&](const auto& icon) {
        return icon.first == mIconImage || *icon.first == *mIconImage;
    });
    if (known != mKnownIcons.end()) {
        mIcon = known->second;
    } else {
        mIcon = DockTileIconData(*mIconImage);
        // When all 8 are held the oldest is dropped; a match does not move an icon, so this drops
        // the first made, not the least used.
        if (mKnownIcons.size() == kKnownIcons) mKnownIcons.erase(mKnownIcons.begin());
        mKnownIcons.emplace_back(mIconImage, mIcon);
    }
    for (const auto& window : mWindows)
        window->SetIcon(mIcon);
    mTile.SetImage(*mIconImage, mIcon);
}

void X11Screen::UpdateTile() {
    // The tile shows only while no window does, with the last front window's title and the current
    // icon.
    if (mState.windows.empty())
        mTile.Show(mTitle, mIcon);
    else
        mTile.Hide();
}

// Each kind of error once: a request that fails fails again on every poll.
void X11Screen::ReportError(const xcb_generic_error_t& error) {
    // A window that went with a tray that stopped is no longer ours to draw on.
    const bool aboutAWindow = error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE;
    const xcb_window_t bad = error.resource_id;
    // An error about a window or drawable that is not the tile, the menu or one of the windows is
    // dropped without being counted.
    if (aboutAWindow && bad != mTile.Id() && bad != mMenu.Id() && FindXWindow(bad) == nullptr)
        return;
    // insert returns false for a code already in the set, so each code is printed once.
    if (!mReportedErrors.insert(error.error_code).second) return;
    // Indexed by the X core error code; a code beyond the table, as from an extension, is printed
    // as a number.
    static constexpr const char* kNames[] = {
        "",          "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
        "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
        "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
    std::cerr << "Kolvex_Modem UTL: the X server refused a request (";
    if (error.error_code < std::size(kNames) && error.error_code > 0)
        std::cerr << kNames[error.error_code];
    else
        std::cerr << "error " << int(error.error_code);
    // The failed request's major and minor opcodes.
    std::cerr << " on request " << int(error.major_code) << "." << int(error.minor_code)
              << "); the same again is not reported\n";
}

void X11Screen::Bell() {
    // A percent of 0 rings at the server's base volume.
    xcb_bell(mX.Get(), 0);
}
