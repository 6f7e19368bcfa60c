/*
 * Splits a key press into two steps: Press reports the menu to open and keeps the letter, and
 * Take, called once that menu's fresh item states are known, turns the kept letter into a Command.
 */
#include "platform/windowserver/KeyEquivalentQueue.h"

#include "platform/windowserver/ScreenKeys.h"

std::optional<ScreenEvent> KeyEquivalentQueue::Press(const DisplayState& state, char letter) {
    if (const auto found = FindKeyEquivalent(state.menus, letter)) {
        mLetter = letter;
        return ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = found->menu};
    }
    // Reached only when no menu item has W as its key equivalent.
    if ((letter == 'W' || letter == 'w') && !state.windows.empty() &&
        state.windows.front().hasCloseBox)
        return ScreenEvent{.kind = ScreenEvent::Kind::CloseBox,
                           .windowID = state.windows.front().windowID};
    return std::nullopt;
}

std::optional<ScreenEvent> KeyEquivalentQueue::Take(const std::vector<DisplayMenu>& menus) {
    const char letter = mLetter;
    mLetter = 0;
    return KeyEquivalentCommand(menus, letter);
}
