#pragma once
// The object behind CFBooleanRef; only the two constants exist.

#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFObject.h"

struct CFBooleanObject final : CFObject {
    explicit CFBooleanObject(bool value) : CFObject(Lifetime::kImmortal), mValue(value) {}

    CFTypeID TypeID() const override { return kCFBooleanTypeID; }
    bool Value() const { return mValue; }

private:
    bool mValue;
};
