#include "app/DisplayItemTable.h"

#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"

#include <algorithm>

const std::array<DisplayItemEntry, 5> kDisplayItems = {{
    {DisplayItem::SignalStrength, &Point_SignalStrength, &Self_Point_SignalStrength, FourCC("ONB1"),
     FourCC("OFF1"), CommandT(FourCC("MUSS")), FourCC("RESS"), 1000, kSignalStrengthRow,
     // The signal level it returns matters only to the poll.
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_SignalStrength(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_SignalStrength(p); }},
    {DisplayItem::LinkSpeed, &Point_LinkSpeed, &Self_Point_LinkSpeed, FourCC("ONB2"),
     FourCC("OFF2"), CommandT(FourCC("MULS")), FourCC("RELS"), 1001, kLinkSpeedRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_LinkSpeed(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_LinkSpeed(p); }},
    {DisplayItem::FrameErrorRate, &Point_FrameErrorRate, &Self_Point_FrameErrorRate, FourCC("ONB3"),
     FourCC("OFF3"), CommandT(FourCC("MUFR")), FourCC("REFR"), 1002, kFrameErrorRateRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_FrameErrorRate(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_FrameErrorRate(p); }},
    {DisplayItem::CurrentDataRate, &Point_CurrentDataRate, &Self_Point_CurrentDataRate,
     FourCC("ONB4"), FourCC("OFF4"), CommandT(FourCC("MUCR")), FourCC("RECD"), 1003,
     kCurrentDataRateRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_CurrentDataRate(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_CurrentDataRate(p); }},
    {DisplayItem::TotalByte, &Point_TotalByte, &Self_Point_TotalByte, FourCC("ONB5"),
     FourCC("OFF5"), CommandT(FourCC("MUTB")), FourCC("RETB"), 1004, kTotalByteRow,
     [](KolvexAppWindow& w, LPane* p) { w.DriverDataChanging_TotalByte(p); },
     [](KolvexAppWindow& w, LPane* p) { w.SetupLinkInfoPanelDisableEnable_TotalByte(p); }},
}};

const DisplayItemEntry* FindDisplayItemByToggle(CommandT inCommand) {
    const auto found =
        std::ranges::find(kDisplayItems, inCommand, &DisplayItemEntry::toggleCommand);
    return found != kDisplayItems.end() ? &*found : nullptr;
}
