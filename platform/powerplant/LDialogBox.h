#pragma once
// A window for dialogs; resources name it by its own class ID.

#include "platform/powerplant/LWindow.h"

class LDialogBox : public LWindow {
public:
    static constexpr ClassIDT class_ID = FourCC("dlog");

    explicit LDialogBox(const SWindowInfo& inWindowInfo) : LWindow(inWindowInfo) {}
    explicit LDialogBox(LStream* inStream) : LWindow(inStream) {}
};
