/*
 * Turns pane descriptions laid out in terminal cells into the stream data of a 'PPob' resource.
 * CellFrame converts cell positions to pixel frames, and StaticText builds the most common pane.
 * EncodePane picks the encoder for a pane's class. WritePanel writes a root pane followed by its
 * children, applying the panel's omit or replace option to each child before encoding it.
 */
#include "resources/PaneSpec.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/PPobWriter.h"
#include "tools/resourcebuilder/PaneData.h"

#include <stdexcept>

namespace kolvexres {

// Each cell is kCellWidth by kCellHeight pixels, so column 3, row 2, 10 columns by 1 row gives an
// 80 by 16 frame whose corner is at 24, 32.
SPaneInfo CellFrame(PaneIDT inPaneID, int inColumn, int inRow, int inColumns, int inRows) {
    return SPaneInfo{inPaneID, SInt16(inColumns * kCellWidth), SInt16(inRows * kCellHeight), true,
                     true,     inColumn * kCellWidth,          inRow * kCellHeight};
}

PaneSpec StaticText(PaneIDT inPaneID, int inColumn, int inRow, int inColumns, std::string inText) {
    PaneSpec pane;
    pane.classID = LStaticText::class_ID;
    pane.info = CellFrame(inPaneID, inColumn, inRow, inColumns);
    pane.text = std::move(inText);
    return pane;
}

std::vector<UInt8> EncodePane(const PaneSpec& inPane) {
    switch (inPane.classID) {
    case LView::class_ID:
        return ViewData(inPane.info);
    case LStaticText::class_ID:
        return StaticTextData(inPane.info, inPane.text);
    case LProgressBar::class_ID:
        return ControlPaneData(inPane.info, inPane.control, inPane.text);
    case LBevelButton::class_ID:
        return BevelButtonData(inPane.info, inPane.control, inPane.text, inPane.behavior);
    default:
        throw std::invalid_argument("no encoder for the pane class " +
                                    FourCCToString(inPane.classID));
    }
}

// Each child is copied, so changing its class leaves inPanes untouched. A zero ID in the options
// means no pane is omitted or replaced, and omission is checked first. A replacement class must be
// one EncodePane knows, or the call throws before AddPPob is reached.
void WritePanel(ResourceFileWriter& ioWriter, ResIDT inPanelID, const PaneSpec& inRoot,
                const std::vector<PaneSpec>& inPanes, const PanelOptions& inOptions) {
    PPobWriter stream;
    stream.AddObject(inRoot.classID, EncodePane(inRoot));
    stream.BeginSubObjects();
    for (PaneSpec pane : inPanes) {
        const PaneIDT paneID = pane.info.paneID;
        if (inOptions.omittedPane != 0 && paneID == inOptions.omittedPane) continue;
        if (inOptions.replacedPane != 0 && paneID == inOptions.replacedPane) {
            pane.classID = inOptions.replacementClass;
        }
        stream.AddObject(pane.classID, EncodePane(pane));
    }
    stream.EndSubObjects();
    ioWriter.AddPPob(inPanelID, stream.GetStream());
}

} // namespace kolvexres
