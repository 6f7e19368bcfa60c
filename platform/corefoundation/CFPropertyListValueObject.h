#pragma once
// A property-list value this layer has no type for (integer, real, data, date, UID, ...), held
// as it was read so that it is written back unchanged. Without a node it stands for a value
// that libplist cannot carry whole (a string holding NUL): a dictionary holding it is never
// written.

#include "platform/corefoundation/CFObject.h"

#include <plist/plist.h>

struct CFPropertyListValueObject final : CFObject {
    // Takes ownership of node, which may be null.
    explicit CFPropertyListValueObject(plist_t node) : mNode(node) {}
    ~CFPropertyListValueObject() override {
        if (mNode != nullptr) plist_free(mNode);
    }

    CFTypeID TypeID() const override { return kCFPropertyListValueTypeID; }
    plist_t Node() const { return mNode; }

private:
    plist_t mNode;
};
