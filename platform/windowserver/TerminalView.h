#pragma once
// What the terminal screen adds to the DisplayState it draws: the open menu, the highlighted
// item, the pane that has the keyboard focus, and what the terminal can show.

#include "platform/carbon/CarbonTypes.h"

struct TerminalView {
    int openMenu = -1;          // -1: no menu open
    int menuItem = -1;          // the highlighted item of the open menu
    FourCharCode focusPane = 0; // in the front window; 0: none
    bool unicode = false;       // the terminal takes UTF-8: block and shade characters
    int tileColours = 0;        // colours for the Dock tile's pixels; 0: glyphs only
    bool dims = true;           // the terminal can dim text (vt100, for one, cannot)

    bool operator==(const TerminalView&) const = default;
};
