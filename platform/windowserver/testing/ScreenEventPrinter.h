#pragma once
// For tests: events print with their kind and fields in failure messages.

#include "platform/windowserver/ScreenEvent.h"

#include <ostream>

void PrintTo(const ScreenEvent& event, std::ostream* out);
