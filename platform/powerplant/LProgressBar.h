#pragma once
// A bar that shows its value between its minimum and maximum.

#include "platform/powerplant/LControlPane.h"

class LProgressBar : public LControlPane {
public:
    static constexpr ClassIDT class_ID = FourCC("pbar");

    // Reads the data of an LControlPane.
    explicit LProgressBar(LStream* inStream);
};
