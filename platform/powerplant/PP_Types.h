#pragma once
// The framework's basic types: identifiers of panes, messages, commands, classes and
// resources, and the framework's own message and command numbers.

#include "platform/carbon/CarbonTypes.h"

using PaneIDT = SInt32;
using MessageT = SInt32;
using CommandT = SInt32;
using ClassIDT = FourCharCode;
using ResIDT = SInt16;

struct SDimension16 {
    SInt16 width = 0;
    SInt16 height = 0;
};

// A control whose value message is msg_Nothing broadcasts nothing when its value changes.
constexpr MessageT msg_Nothing = 0;
// An attachment for msg_AnyMessage runs for every message its host executes.
constexpr MessageT msg_AnyMessage = -1;
// Sent by a broadcaster that is being destroyed; the parameter is the LBroadcaster*.
constexpr MessageT msg_BroadcasterDied = -2;

constexpr CommandT cmd_About = 1;
constexpr CommandT cmd_Close = 4;
constexpr CommandT cmd_Quit = 10;
constexpr CommandT cmd_Undo = 11;
constexpr CommandT cmd_Preferences = 27;
