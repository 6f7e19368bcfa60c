#pragma once
// The two boolean constants; they are never freed and compare by identity.

#include "platform/corefoundation/CFBase.h"

struct CFBooleanObject;
using CFBooleanRef = const CFBooleanObject*;

extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;

CFTypeID CFBooleanGetTypeID();
Boolean CFBooleanGetValue(CFBooleanRef boolean);
