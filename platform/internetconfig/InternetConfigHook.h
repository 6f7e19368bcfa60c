#pragma once
// The hook on Internet Config's instances, for its test support (internetconfig/testing/).

#include "platform/fileio/LiveObjectHook.h"

// Told of each instance started and stopped.
LiveObjectHook& ICInstanceHook();
