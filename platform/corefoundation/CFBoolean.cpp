/*
 * Two immortal objects back the boolean constants, and a boolean's value is just whether it is the
 * true constant.
 */
#include "platform/corefoundation/CFBoolean.h"

#include "platform/corefoundation/CFBooleanObject.h"

namespace {
const CFBooleanObject gTrue(true);
const CFBooleanObject gFalse(false);
} // namespace

const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;

CFTypeID CFBooleanGetTypeID() {
    return kCFBooleanTypeID;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
    return boolean == kCFBooleanTrue;
}
