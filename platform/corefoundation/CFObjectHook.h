#pragma once
// The hook on this layer's objects, for its test support (corefoundation/testing/).

#include "platform/fileio/LiveObjectHook.h"

// Told of each object made and freed; constants are not told of.
LiveObjectHook& CFObjectHook();
