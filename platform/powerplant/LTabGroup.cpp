#include "powerplant/LTabGroup.h"

LTabGroup::LTabGroup(LStream* /*inStream*/) {}
