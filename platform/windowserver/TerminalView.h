#pragma once
// What the terminal screen adds to the DisplayState it draws: the open menu, the highlighted
// item and the pane that has the keyboard focus.

#include "carbon/CarbonTypes.h"

struct TerminalView {
    int openMenu = -1;          // -1: no menu open
    int menuItem = -1;          // the highlighted item of the open menu
    FourCharCode focusPane = 0; // in the front window; 0: none
};
