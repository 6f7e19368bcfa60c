#include "powerplant/LModelObject.h"

#include "powerplant/LException.h"

void LModelObject::HandleAppleEvent(const AppleEvent& /*inAppleEvent*/, AppleEvent& /*outAEReply*/,
                                    AEDesc& /*outResult*/, SInt32 /*inAENumber*/) {
    throw LException(errAEEventNotHandled);
}
