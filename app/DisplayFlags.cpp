/*
 * Storage for the applied (Point_) and pending (Self_Point_) display flags, each starting at 1,
 * shown, until something stores another value.
 */
#include "app/DisplayFlags.h"

SInt32 Point_SignalStrength = 1;
SInt32 Point_LinkSpeed = 1;
SInt32 Point_FrameErrorRate = 1;
SInt32 Point_CurrentDataRate = 1;
SInt32 Point_TotalByte = 1;

SInt32 Self_Point_SignalStrength = 1;
SInt32 Self_Point_LinkSpeed = 1;
SInt32 Self_Point_FrameErrorRate = 1;
SInt32 Self_Point_CurrentDataRate = 1;
SInt32 Self_Point_TotalByte = 1;
