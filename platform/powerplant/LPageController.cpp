/*
 * Adds no reading of its own to LView's.
 */
#include "platform/powerplant/LPageController.h"

LPageController::LPageController(LStream* inStream) : LView(inStream) {}
