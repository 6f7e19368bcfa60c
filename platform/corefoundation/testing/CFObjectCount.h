#pragma once
// For tests here and above: this layer's objects alive now, so that a test shows a call
// released everything it made. Constants are not counted.

#include "platform/corefoundation/CFBase.h"

CFIndex CFLiveObjectCount();
