#pragma once
// The attachment that keeps the last undoable action of its host. Nothing here posts an
// action, so there is never anything to undo.

#include "platform/powerplant/LAttachment.h"

class LUndoer : public LAttachment {
public:
    static constexpr ClassIDT class_ID = FourCC("undo");

    // Reads the data of an LAttachment.
    explicit LUndoer(LStream* inStream);
};
