#pragma once
// One pane of a panel as the resource describes it, and the writer of a whole panel. The
// frame is given in terminal cells, so that each row of a panel is one line of text.

#include "platform/powerplant/LControl.h"
#include "platform/powerplant/LPane.h"
#include "platform/powerplant/LView.h"
#include "resources/KolvexResources.h"

#include <string>
#include <vector>

namespace kolvexres {

constexpr SInt16 kCellWidth = 8;   // pixels per terminal column
constexpr SInt16 kCellHeight = 16; // pixels per terminal row
// Every panel fills the main window's panel host.
constexpr int kPanelColumns = 72;
constexpr int kPanelRows = 11;

// A frame of inColumns by inRows cells whose top left corner is at inColumn, inRow.
SPaneInfo CellFrame(PaneIDT inPaneID, int inColumn, int inRow, int inColumns, int inRows = 1);

struct PaneSpec {
    ClassIDT classID = 0; // view, stxt, pbar or bevl
    SPaneInfo info;
    std::string text; // a static text's text, a button's title
    // A control's value message, value and range; a pane that a variant writes as a control
    // in place of its own class uses it too.
    SControlInfo control{msg_Nothing, 0, 0, 100};
    SInt16 behavior = 0; // a bevel button's kind
};

PaneSpec StaticText(PaneIDT inPaneID, int inColumn, int inRow, int inColumns,
                    std::string inText = {});

// The stream data of the pane's class. Throws std::invalid_argument for another class.
std::vector<UInt8> EncodePane(const PaneSpec& inPane);

// Writes 'PPob' inPanelID: inRoot with inPanes inside it, changed as inOptions asks.
void WritePanel(ResourceFileWriter& ioWriter, ResIDT inPanelID, const PaneSpec& inRoot,
                const std::vector<PaneSpec>& inPanes, const PanelOptions& inOptions);

} // namespace kolvexres
