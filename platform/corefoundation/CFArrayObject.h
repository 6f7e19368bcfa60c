/*
 * Holds the array's values and callbacks; the CFArray functions read through Values and change it
 * through Append and RemoveAt, which apply the callbacks.
 */
#pragma once
// The object behind CFArrayRef.

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFObject.h"

#include <vector>

struct CFArrayObject final : CFObject {
    explicit CFArrayObject(const CFArrayCallBacks* callBacks);
    ~CFArrayObject() override;

    CFTypeID TypeID() const override { return kCFArrayTypeID; }

    const std::vector<const void*>& Values() const { return mValues; }
    const CFArrayCallBacks& CallBacks() const { return mCallBacks; }
    void Reserve(std::size_t count) { mValues.reserve(count); }
    void Append(const void* value);
    void RemoveAt(std::size_t index);

private:
    // Copied at construction, all null when none were given.
    CFArrayCallBacks mCallBacks;
    std::vector<const void*> mValues;
};
