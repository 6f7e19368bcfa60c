/*
 * Builds a progress bar from a stream that holds only LControlPane data.
 */
#include "platform/powerplant/LProgressBar.h"

LProgressBar::LProgressBar(LStream* inStream) : LControlPane(inStream) {}
