#pragma once
// A property-list value this layer has no type for (integer, real, data, date, ...), held as it
// was read so that it is written back unchanged.

#include "corefoundation/CFObject.h"

#include <plist/plist.h>

struct CFPropertyListValueObject final : CFObject {
    // Takes ownership of node.
    explicit CFPropertyListValueObject(plist_t node) : mNode(node) {}
    ~CFPropertyListValueObject() override { plist_free(mNode); }

    CFTypeID TypeID() const override { return kCFPropertyListValueTypeID; }
    plist_t Node() const { return mNode; }

private:
    plist_t mNode;
};
