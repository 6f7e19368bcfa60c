#pragma once
// The hook on QuickDraw's off-screen worlds, for its test support (carbon/testing/).

#include "platform/fileio/LiveObjectHook.h"

// NewGWorld asks it before making a world and tells it of each world made; DisposeGWorld tells
// it of each world freed.
LiveObjectHook& GWorldHook();
