#pragma once
// The hook on the Memory Manager's handles, for its test support (carbon/testing/).

#include "platform/fileio/LiveObjectHook.h"

// Told of each handle made and disposed of, under the lock of the handles, so that handles of
// several threads are told one at a time.
LiveObjectHook& HandleHook();
