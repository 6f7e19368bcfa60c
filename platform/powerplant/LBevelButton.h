#pragma once
// A button whose kind decides what a click does: a push button reports the click and keeps
// its value; a sticky button goes from 0 to 1 and stays; a toggle button goes from 0 to 1
// and back.

#include "platform/powerplant/LControlPane.h"

enum : SInt16 {
    kControlBehaviorPushbutton = 0,
    kControlBehaviorToggles = 0x0100,
    kControlBehaviorSticky = 0x0200,
};

class LBevelButton : public LControlPane {
public:
    static constexpr ClassIDT class_ID = FourCC("bevl");

    // Reads the data of an LControlPane, then the kind (SInt16, one of the above); another
    // kind throws LException(err_DamagedObjectStream).
    explicit LBevelButton(LStream* inStream);

    SInt16 GetBehavior() const { return mBehavior; }

protected:
    void HotSpotResult(SInt16 inHotSpot) override;

private:
    SInt16 mBehavior = kControlBehaviorPushbutton;
};
