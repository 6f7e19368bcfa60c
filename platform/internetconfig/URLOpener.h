#pragma once
// Starts the program that opens URLs: xdg-open, or the one KOLVEX_URL_OPENER names.

#include "platform/carbon/CarbonTypes.h"

#include <string>

// Starts the opener with url as its only argument (no shell), input and output on /dev/null,
// in a process group of its own with default signal handling, and returns without waiting
// for it; the opener is reaped as soon as it ends. noErr; fnfErr when the program is not
// found; icInternalErr (InternetConfig.h) when it cannot be started.
OSStatus StartURLOpener(const std::string& url);
