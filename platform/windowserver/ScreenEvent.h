#pragma once
// What a screen reports back to the application's event loop.

#include "platform/carbon/CarbonTypes.h"

#include <string>

struct ScreenEvent {
    enum class Kind {
        Command,      // a menu item or its key equivalent: command
        MenuOpening,  // the user opens menu number `index`: item states are wanted now
        ClickPane,    // a click on pane `paneID` of window `windowID`
        SelectValue,  // the user chooses `value` on the selector `paneID`
        CloseBox,     // the close box of window `windowID`
        Reopen,       // the user activates the application while its window is hidden
        Quit,         // the user or the system asks the application to quit
        Snapshot,     // print a snapshot of window `windowID` (0: the front one) and the Dock tile
        Redraw,       // the screen needs a full redraw (resized, uncovered)
    };
    Kind kind = Kind::Redraw;
    SInt32 command = 0;
    int index = 0;
    UInt32 windowID = 0;
    FourCharCode paneID = 0;
    SInt32 value = 0;

    bool operator==(const ScreenEvent&) const = default;
};
