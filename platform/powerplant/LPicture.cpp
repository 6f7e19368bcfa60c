/*
 * Builds the view from the stream, then reads the picture's resource ID that follows.
 */
#include "platform/powerplant/LPicture.h"

#include "platform/powerplant/LStream.h"

LPicture::LPicture(LStream* inStream) : LView(inStream) {
    *inStream >> mPICTid;
}
