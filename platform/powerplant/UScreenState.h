#pragma once
// What the screen shows, made from the framework's menus, windows and panes. Anything that
// changes what is shown marks the state invalid; the event loop presents it again only then.

#include "platform/windowserver/DisplayList.h"

class LPane;
class LWindow;

class UScreenState {
public:
    static void Invalidate() { sInvalid = true; }
    static void Validate() { sInvalid = false; }
    static bool IsInvalid() { return sInvalid; }

    // The menus as last asked of the target, the visible windows front first, the Dock tile.
    static DisplayState MakeDisplayState();
    static DisplayWindow MakeDisplayWindow(const LWindow& inWindow);

private:
    static void AddPanes(const LPane& inPane, int inDepth, std::vector<DisplayPane>& outPanes);
    static DisplayPane MakeDisplayPane(const LPane& inPane, int inDepth);

    static inline bool sInvalid = true;
};
