#pragma once
// The object behind CFDictionaryRef. Entries stay in the order they were added, so a property
// list written back keeps the order it was read in; a key is found in constant time, by a
// scan of the few entries of a small dictionary and through a hash table in a larger one.

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFObject.h"

#include <cstdint>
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

    // Room for count entries, so that adding them allocates nothing more.
    void Reserve(std::size_t count);
    const Entry* Find(const void* key) const;
    // replace: whether a key already there takes the new value.
    void Put(const void* key, const void* value, bool replace);
    // Takes as long as the entries behind the key take to move up.
    void Remove(const void* key);

private:
    // mEntries.size() when the key is absent.
    std::size_t IndexOf(const void* key, CFHashCode hash) const;
    CFHashCode HashOf(const void* key) const;
    std::size_t SlotOf(CFHashCode hash) const;
    // Makes the table for capacity entries and puts every entry into it, or drops it when
    // capacity is small enough for a scan.
    void IndexEntries(std::size_t capacity);
    void IndexEntry(std::size_t index);
    const void* RetainValue(const void* value) const;
    void ReleaseValue(const void* value) const;

    CFDictionaryKeyCallBacks mKeyCallBacks;
    CFDictionaryValueCallBacks mValueCallBacks;
    std::vector<Entry> mEntries;
    // Positions in mEntries by hash, open addressing with linear probing, at most half full;
    // empty while the dictionary is small.
    std::vector<std::uint32_t> mSlots;
    unsigned mSlotShift = 0; // 64 less the bits of a slot number
};
