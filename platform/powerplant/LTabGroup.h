#pragma once
// A commander that passes the keyboard focus between the commanders inside it.

#include "platform/powerplant/LCommander.h"

class LStream;

class LTabGroup : public LCommander {
public:
    static constexpr ClassIDT class_ID = FourCC("tabg");

    // Has no data of its own; its super-commander is the default commander.
    explicit LTabGroup(LStream* inStream);
};
