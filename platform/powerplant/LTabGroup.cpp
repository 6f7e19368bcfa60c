/*
 * Builds a tab group from a stream, reading none of its bytes.
 */
#include "platform/powerplant/LTabGroup.h"

LTabGroup::LTabGroup(LStream* /*inStream*/) {}
