#pragma once
// 1 while no poll has succeeded since start or since the last failure: the next exchange that
// opens the driver sends the start-up settings first.

#include "platform/carbon/CarbonTypes.h"

extern SInt32 AboutNoCardDisplay;
