#pragma once
// The five display items and their process-wide flags: 1 shown, 0 hidden, all 1 at start.
// The applied flags decide what the link-info panel and the menus show; the pending flags
// hold the setup panel's choice until Apply.

#include "platform/carbon/CarbonTypes.h"

extern SInt32 Point_SignalStrength;
extern SInt32 Point_LinkSpeed;
extern SInt32 Point_FrameErrorRate;
extern SInt32 Point_CurrentDataRate;
extern SInt32 Point_TotalByte;

extern SInt32 Self_Point_SignalStrength;
extern SInt32 Self_Point_LinkSpeed;
extern SInt32 Self_Point_FrameErrorRate;
extern SInt32 Self_Point_CurrentDataRate;
extern SInt32 Self_Point_TotalByte;

// The display items in their fixed order; the number names the setup buttons and the
// preference resources.
enum class DisplayItem : SInt32 {
    SignalStrength = 1,
    LinkSpeed = 2,
    FrameErrorRate = 3,
    CurrentDataRate = 4,
    TotalByte = 5,
};

// 0 no signal, 1 poor, 2 fair, 3 good, 4 excellent.
using SignalLevel = SInt32;
