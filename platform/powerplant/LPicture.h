#pragma once
// A view that shows a 'PICT' resource.

#include "platform/powerplant/LView.h"

class LPicture : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("pict");

    // Reads the data of an LView, then the 'PICT' resource ID (SInt16).
    explicit LPicture(LStream* inStream);

    ResIDT GetPictureID() const { return mPICTid; }

private:
    ResIDT mPICTid = 0;
};
