#pragma once
// The keyboard rules the interactive screens share: which menu item a key equivalent names,
// which menu an initial opens, how the highlight moves over a menu's items and the focus over
// a window's controls, and what a selector key chooses.

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"

#include <optional>
#include <vector>

struct KeyEquivalentMatch {
    int menu = -1;
    const DisplayMenuItem* item = nullptr;
};

// The first item whose key equivalent is `letter` (either case), and its menu.
std::optional<KeyEquivalentMatch> FindKeyEquivalent(const std::vector<DisplayMenu>& menus,
                                                    char letter);
// The Command event of that item once its fresh state is known: nullopt when it is disabled.
std::optional<ScreenEvent> KeyEquivalentCommand(const std::vector<DisplayMenu>& menus, char letter);
// The first menu whose title starts with `letter` (either case); -1 when none does.
int MenuWithInitial(const std::vector<DisplayMenu>& menus, char letter);

// The item `step` places from `current` (wrapping, over separators); current when every item
// is a separator.
int StepMenuItem(const std::vector<DisplayMenuItem>& items, int current, int step);
// The first enabled item that is not a separator; -1 when there is none.
int FirstUsableMenuItem(const std::vector<DisplayMenuItem>& items);

// The visible, enabled buttons and selectors of the window, in pane order.
std::vector<const DisplayPane*> FocusablePanes(const DisplayWindow& window);
// The focusable pane with that ID; nullptr when there is none.
const DisplayPane* FocusablePane(const DisplayWindow& window, FourCharCode paneID);
// The pane ID `step` places on from `focused` (wrapping); the first one when focused is not
// focusable; 0 when the window has nothing to focus.
FourCharCode StepFocus(const DisplayWindow& window, FourCharCode focused, int step);
// The SelectValue event for `value` (or the current value plus `value` when relative) on the
// focused selector, or else the window's first one; nullopt when out of its range.
std::optional<ScreenEvent> SelectorValue(const DisplayWindow& window, FourCharCode focused,
                                         SInt32 value, bool relative);
