#pragma once
// Apple Event Manager types: descriptors and the core events every application receives.

#include "platform/carbon/MacMemory.h"

using DescType = FourCharCode;
using AEEventClass = FourCharCode;
using AEEventID = FourCharCode;

// A typed block of data; an Apple Event, its reply and its result are all descriptors.
struct AEDesc {
    DescType descriptorType = FourCC("null");
    Handle dataHandle = nullptr;
};
using AppleEvent = AEDesc;

constexpr DescType typeNull = FourCC("null");
constexpr DescType typeAppleEvent = FourCC("aevt");

constexpr AEEventClass kCoreEventClass = FourCC("aevt");
constexpr AEEventID kAEOpenApplication = FourCC("oapp");
constexpr AEEventID kAEQuitApplication = FourCC("quit");
constexpr AEEventID kAEReopenApplication = FourCC("rapp");
constexpr AEEventID kAEShowPreferences = FourCC("pref");

enum : OSErr {
    errAEEventNotHandled = -1708,
};
