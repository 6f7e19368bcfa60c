// Window 1500: the panel selector across the top and the panel host below it, sized for a
// terminal of 80 by 24 cells.

#include "resources/KolvexResources.h"
#include "resources/PaneSpec.h"

#include "platform/powerplant/LTabsControl.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/PPobWriter.h"
#include "tools/resourcebuilder/PaneData.h"
#include "tools/resourcebuilder/WindowData.h"

namespace kolvexres {
namespace {

constexpr int kWindowColumn = 4;
constexpr int kWindowRow = 3;
constexpr int kHostRow = 1; // right below the selector
// The window is one selector row plus the panel area, so the host that starts at row 1 fills
// everything below the selector.
constexpr int kWindowRows = kHostRow + kPanelRows;

} // namespace

void WriteMainWindow(ResourceFileWriter& ioWriter, const MainWindowOptions& inOptions) {
    // Pane ID 0 is passed because only the cell geometry is used. It becomes a Rect in top, left,
    // bottom, right order, so bottom is top plus height.
    const SPaneInfo frame = CellFrame(0, kWindowColumn, kWindowRow, kPanelColumns, kWindowRows);
    const Rect globalFrame{SInt16(frame.top), SInt16(frame.left), SInt16(frame.top + frame.height),
                           SInt16(frame.left + frame.width)};
    // The close box is always set; show-on-creation is added only when the options ask for it,
    // which the variant tests turn off.
    const UInt32 attributes =
        windAttr_CloseBox | (inOptions.showOnCreation ? UInt32(windAttr_ShowNew) : 0);

    PPobWriter stream;
    stream.AddObject(inOptions.windowClass,
                     WindowData(SWindowInfo{kWindowTitle, globalFrame, attributes}));
    // Panes added between BeginSubObjects and EndSubObjects become the window's subpanes, so both
    // optional panes must stay inside this pair.
    stream.BeginSubObjects();
    if (inOptions.withSelector) {
        // The selector's value message is its own pane ID. The three titles follow selector values
        // 1 to 3 of the panel IDs.
        stream.AddObject(LTabsControl::class_ID,
                         TabsControlData(CellFrame(kPanelSelectorPane, 0, 0, kPanelColumns, 1),
                                         MessageT(kPanelSelectorPane), inOptions.selectorValue,
                                         {"Link Info", "Setup", "About"}));
    }
    if (inOptions.withHost) {
        stream.AddObject(LView::class_ID, ViewData(CellFrame(kPanelHostPane, 0, kHostRow,
                                                             kPanelColumns, kPanelRows)));
    }
    stream.EndSubObjects();
    ioWriter.AddPPob(kMainWindowID, stream.GetStream());
}

} // namespace kolvexres
