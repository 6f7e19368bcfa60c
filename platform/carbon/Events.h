#pragma once
// The Event Manager's event record, as repeaters receive it.

#include "platform/carbon/CarbonTypes.h"

using EventKind = UInt16;
using EventModifiers = UInt16;

enum : EventKind {
    nullEvent = 0,
    mouseDown = 1,
    keyDown = 3,
    activateEvt = 8,
    kHighLevelEvent = 23,
};

struct EventRecord {
    EventKind what = nullEvent;
    UInt32 message = 0;
    UInt32 when = 0; // TickCount at the time of the event
    Point where;
    EventModifiers modifiers = 0;
};
