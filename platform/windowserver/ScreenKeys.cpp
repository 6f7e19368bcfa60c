/*
 * Keyboard rules shared by the interactive screens, written as pure functions over the display
 * list. Key equivalents and menu initials pick menus and items; StepMenuItem and
 * FirstUsableMenuItem move a menu highlight; FocusablePanes drives focus stepping and selector
 * choices. Letters match regardless of case. Returned pointers point into the vectors passed in,
 * so they are valid only while those vectors are.
 */
#include "platform/windowserver/ScreenKeys.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameLetter(char a, char b) {
    // The cast to UInt8 keeps the argument to toupper in range for chars above 127.
    return std::toupper(UInt8(a)) == std::toupper(UInt8(b));
}

} // namespace

std::optional<KeyEquivalentMatch> FindKeyEquivalent(const std::vector<DisplayMenu>& menus,
                                                    char letter) {
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (const DisplayMenuItem& item : menus[i].items)
            if (!item.separator && item.keyEquivalent != 0 &&
                SameLetter(item.keyEquivalent, letter))
                return KeyEquivalentMatch{int(i), &item};
    return std::nullopt;
}

std::optional<ScreenEvent> KeyEquivalentCommand(const std::vector<DisplayMenu>& menus,
                                                char letter) {
    const auto found = FindKeyEquivalent(menus, letter);
    // The item is looked up again in the fresh menus, so its enabled state is the one just
    // presented.
    if (!found || !found->item->enabled) return std::nullopt;
    return ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = found->item->command};
}

int MenuWithInitial(const std::vector<DisplayMenu>& menus, char letter) {
    for (std::size_t i = 0; i < menus.size(); ++i)
        if (!menus[i].title.empty() && SameLetter(menus[i].title[0], letter)) return int(i);
    return -1;
}

int StepMenuItem(const std::vector<DisplayMenuItem>& items, int current, int step) {
    const int count = int(items.size());
    for (int i = 1; i <= count; ++i) {
        // Adding count again keeps the result non-negative, because % of a negative number is
        // negative. With 5 items, current 0 and step -1, this gives 4.
        const int candidate = ((current + step * i) % count + count) % count;
        if (!items[std::size_t(candidate)].separator) return candidate;
    }
    // Also reached for an empty list, where the loop never runs.
    return current;
}

int FirstUsableMenuItem(const std::vector<DisplayMenuItem>& items) {
    const auto usable = std::find_if(items.begin(), items.end(), [](const DisplayMenuItem& item) {
        return item.enabled && !item.separator;
    });
    return usable == items.end() ? -1 : int(usable - items.begin());
}

std::vector<const DisplayPane*> FocusablePanes(const DisplayWindow& window) {
    std::vector<const DisplayPane*> panes;
    for (const DisplayPane& pane : window.panes)
        if (pane.visible && pane.enabled &&
            (pane.kind == DisplayPane::Kind::Button || pane.kind == DisplayPane::Kind::Tabs))
            panes.push_back(&pane);
    return panes;
}

const DisplayPane* FocusablePane(const DisplayWindow& window, FourCharCode paneID) {
    for (const DisplayPane* pane : FocusablePanes(window))
        if (pane->paneID == paneID) return pane;
    return nullptr;
}

FourCharCode StepFocus(const DisplayWindow& window, FourCharCode focused, int step) {
    const std::vector<const DisplayPane*> panes = FocusablePanes(window);
    if (panes.empty()) return 0;
    // For an ID that is not focusable, FocusablePane returns nullptr, which is not in panes, so
    // focus moves to the first pane.
    const auto at = std::find(panes.begin(), panes.end(), FocusablePane(window, focused));
    const int count = int(panes.size());
    // With 3 panes, the third one focused and step 1: (2 + 1 + 3) % 3 = 0, the first pane.
    const int index = at == panes.end() ? 0 : (int(at - panes.begin()) + step + count) % count;
    return panes[std::size_t(index)]->paneID;
}

std::optional<ScreenEvent> SelectorValue(const DisplayWindow& window, FourCharCode focused,
                                         SInt32 value, bool relative) {
    const DisplayPane* selector = FocusablePane(window, focused);
    // Falls back to the window's first focusable selector when the focus is not on one.
    if (selector == nullptr || selector->kind != DisplayPane::Kind::Tabs) {
        const std::vector<const DisplayPane*> panes = FocusablePanes(window);
        const auto first = std::find_if(panes.begin(), panes.end(), [](const DisplayPane* pane) {
            return pane->kind == DisplayPane::Kind::Tabs;
        });
        if (first == panes.end()) return std::nullopt;
        selector = *first;
    }
    const SInt32 chosen = relative ? selector->value + value : value;
    // Tab values run from 1 to the number of tab titles. With 3 tabs at value 3, a relative +1
    // gives 4, so no event.
    if (chosen < 1 || chosen > SInt32(selector->tabTitles.size())) return std::nullopt;
    return ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                       .windowID = window.windowID,
                       .paneID = selector->paneID,
                       .value = chosen};
}
