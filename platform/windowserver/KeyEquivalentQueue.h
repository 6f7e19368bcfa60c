#pragma once
// A menu key equivalent acts in two steps: the screen first reports MenuOpening for the menu
// that holds it, and only once the framework has presented that menu's fresh item states does
// the item's command follow (a disabled item does nothing).

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"

#include <optional>

class KeyEquivalentQueue {
public:
    // The first step for the key `letter`: MenuOpening, with the key kept; CloseBox for W in
    // a front window with a close box when no item has W; nullopt when the key names nothing.
    std::optional<ScreenEvent> Press(const DisplayState& state, char letter);
    bool Waiting() const { return mLetter != 0; }
    // The second step, with the fresh item states: the item's Command, or nullopt when it is
    // disabled now. The key is forgotten either way.
    std::optional<ScreenEvent> Take(const std::vector<DisplayMenu>& menus);

private:
    char mLetter = 0;
};
