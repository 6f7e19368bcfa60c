#pragma once
// The stream data of the control classes, as their stream constructors read it.

#include "platform/powerplant/LControl.h"

#include <string>
#include <string_view>
#include <vector>

void AppendControlInfo(std::vector<UInt8>& ioBytes, const SControlInfo& inControlInfo);

// LControlPane, LProgressBar (whose title is not shown).
std::vector<UInt8> ControlPaneData(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                                   std::string_view inTitle);
// LBevelButton; inBehavior is one of the kControlBehavior kinds of LBevelButton.h.
std::vector<UInt8> BevelButtonData(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                                   std::string_view inTitle, SInt16 inBehavior);
// LTabsControl: its value runs from 1 (the first title) to the number of titles.
std::vector<UInt8> TabsControlData(const SPaneInfo& inPaneInfo, MessageT inValueMessage,
                                   SInt32 inValue, const std::vector<std::string>& inTitles);
