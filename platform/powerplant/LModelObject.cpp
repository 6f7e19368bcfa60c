/*
 * Handles no event itself: every number is refused, so only overrides can handle events.
 */
#include "platform/powerplant/LModelObject.h"

#include "platform/powerplant/LException.h"

void LModelObject::HandleAppleEvent(const AppleEvent& /*inAppleEvent*/, AppleEvent& /*outAEReply*/,
                                    AEDesc& /*outResult*/, SInt32 /*inAENumber*/) {
    throw LException(errAEEventNotHandled);
}
