#include "powerplant/LPicture.h"

#include "powerplant/LStream.h"

LPicture::LPicture(LStream* inStream) : LView(inStream) {
    *inStream >> mPICTid;
}
