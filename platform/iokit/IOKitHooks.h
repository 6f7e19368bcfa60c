#pragma once
// The hooks on the registry objects that handles stand for, for the test support of this library
// (iokit/testing/).

#include "platform/fileio/LiveObjectHook.h"

// Each told of the objects of its kind handed out and given back.
LiveObjectHook& IOMasterPortHook();
LiveObjectHook& IOIteratorHook();
LiveObjectHook& IOServiceHook();
LiveObjectHook& IOConnectionHook();
