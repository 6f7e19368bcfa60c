#pragma once
// An object that Apple Events can be addressed to.

#include "platform/carbon/AppleEvents.h"

// The framework's numbers for the core Apple Events.
enum : SInt32 {
    ae_OpenApp = 1001,
    ae_Quit = 1004,
    ae_ReopenApp = 1005,
    ae_Preferences = 1006,
};

class LModelObject {
public:
    LModelObject() = default;
    virtual ~LModelObject() = default;

    // Throws errAEEventNotHandled for an event that the object does not know.
    virtual void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply,
                                  AEDesc& outResult, SInt32 inAENumber);
};
