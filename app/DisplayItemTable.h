#pragma once
// The five display items with everything that names them: their flags, their ON and OFF
// buttons on the setup panel, their menu toggle, their preference resource, the panes of their
// row and their display and hide operations. One row per item, in DisplayItem order.

#include "app/DisplayFlags.h"
#include "platform/powerplant/PP_Types.h"

#include <array>
#include <span>

class KolvexAppWindow;
class LPane;

struct DisplayItemEntry {
    DisplayItem item;
    SInt32* appliedFlag;
    SInt32* pendingFlag;
    PaneIDT onButton;
    PaneIDT offButton;
    CommandT toggleCommand;
    ResType resourceType;
    ResIDT resourceID;
    // The row's panes, in the order the hide operation disables them.
    std::span<const PaneIDT> rowPanes;
    // The item's display operation (its values from the status fields) and hide operation,
    // reached through the window's virtual dispatch.
    void (*drawItem)(KolvexAppWindow& inWindow, LPane* inPanel);
    void (*hideItem)(KolvexAppWindow& inWindow, LPane* inPanel);
};

extern const std::array<DisplayItemEntry, 5> kDisplayItems;

// The row whose toggle command is inCommand, or nullptr.
const DisplayItemEntry* FindDisplayItemByToggle(CommandT inCommand);
