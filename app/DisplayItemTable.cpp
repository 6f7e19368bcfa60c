/*
 * Defines the single table that ties each display item to its two flags, its setup buttons, its
 * menu toggle, its preference resource, its row panes and two window operations. Rows follow
 * DisplayItem order from SignalStrength to TotalByte. The buttons are taken by index from the ON
 * and OFF pane arrays, so those arrays must keep the same order. Code that loops over
 * kDisplayItems, such as the preference file, handles the items in this order.
 */
#include "app/DisplayItemTable.h"

#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"

#include <algorithm>

// The lambdas capture nothing, so each converts to the plain function pointer that the entry
// holds. They call the window's virtual members, so a subclass's overrides are the ones that run.
const std::array<DisplayItemEntry, 5> kDisplayItems = {{
    {DisplayItem::SignalStrength, &Point_SignalStrength, &Self_Point_SignalStrength,
     kItemOnButtonPanes[0], kItemOffButtonPanes[0], cmd_SignalStrength, FourCC("RESS"), 1000,
     kSignalStrengthRow,
     // The signal level it returns matters only to the poll.
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_SignalStrength(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_SignalStrength(p); }},
    {DisplayItem::LinkSpeed, &Point_LinkSpeed, &Self_Point_LinkSpeed, kItemOnButtonPanes[1],
     kItemOffButtonPanes[1], cmd_LinkSpeed, FourCC("RELS"), 1001, kLinkSpeedRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_LinkSpeed(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_LinkSpeed(p); }},
    {DisplayItem::FrameErrorRate, &Point_FrameErrorRate, &Self_Point_FrameErrorRate,
     kItemOnButtonPanes[2], kItemOffButtonPanes[2], cmd_FrameErrorRate, FourCC("REFR"), 1002,
     kFrameErrorRateRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_FrameErrorRate(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_FrameErrorRate(p); }},
    {DisplayItem::CurrentDataRate, &Point_CurrentDataRate, &Self_Point_CurrentDataRate,
     kItemOnButtonPanes[3], kItemOffButtonPanes[3], cmd_CurrentDataRate, FourCC("RECD"), 1003,
     kCurrentDataRateRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_CurrentDataRate(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_CurrentDataRate(p); }},
    {DisplayItem::TotalByte, &Point_TotalByte, &Self_Point_TotalByte, kItemOnButtonPanes[4],
     kItemOffButtonPanes[4], cmd_TotalBytes, FourCC("RETB"), 1004, kTotalByteRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_TotalByte(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_TotalByte(p); }},
}};

// A linear search over the five rows by toggleCommand. If a command appeared twice the first row
// would win, and a command that no row toggles gives nullptr.
const DisplayItemEntry* FindDisplayItemByToggle(CommandT inCommand) {
    const auto found =
        std::ranges::find(kDisplayItems, inCommand, &DisplayItemEntry::toggleCommand);
    return found != kDisplayItems.end() ? &*found : nullptr;
}
