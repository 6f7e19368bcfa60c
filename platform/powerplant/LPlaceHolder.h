#pragma once
// A view that marks the place where another pane is put at run time.

#include "platform/powerplant/LView.h"

class LPlaceHolder : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("plac");

    // Reads the data of an LView.
    explicit LPlaceHolder(LStream* inStream);
};
