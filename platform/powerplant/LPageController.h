#pragma once
// A view that holds the controls for turning the pages of a multi-page panel.

#include "platform/powerplant/LView.h"

class LPageController : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("pctl");

    // Reads the data of an LView.
    explicit LPageController(LStream* inStream);
};
