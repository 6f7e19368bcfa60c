#pragma once
// The object behind CFDictionaryRef. Entries stay in the order they were added, so a property
// list written back keeps the order it was read in.

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFObject.h"

#include <vector>

struct CFDictionaryObject final : CFObject {
    struct Entry {
        const void* key;
        const void* value;
        CFHashCode hash;
    };

    CFDictionaryObject(const CFDictionaryKeyCallBacks* keyCallBacks,
                       const CFDictionaryValueCallBacks* valueCallBacks);
    ~CFDictionaryObject() override;

    CFTypeID TypeID() const override { return kCFDictionaryTypeID; }

    const std::vector<Entry>& Entries() const { return mEntries; }
    const CFDictionaryKeyCallBacks& KeyCallBacks() const { return mKeyCallBacks; }
    const CFDictionaryValueCallBacks& ValueCallBacks() const { return mValueCallBacks; }

    const Entry* Find(const void* key) const;
    // replace: whether a key already there takes the new value.
    void Put(const void* key, const void* value, bool replace);
    void Remove(const void* key);

private:
    // mEntries.size() when the key is absent.
    std::size_t IndexOf(const void* key) const;
    CFHashCode HashOf(const void* key) const;
    const void* RetainValue(const void* value) const;
    void ReleaseValue(const void* value) const;

    CFDictionaryKeyCallBacks mKeyCallBacks;
    CFDictionaryValueCallBacks mValueCallBacks;
    std::vector<Entry> mEntries;
};
