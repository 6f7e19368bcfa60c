/*
 * Builds the placeholder from the stream's view data alone; it adds no fields.
 */
#include "platform/powerplant/LPlaceHolder.h"

LPlaceHolder::LPlaceHolder(LStream* inStream) : LView(inStream) {}
