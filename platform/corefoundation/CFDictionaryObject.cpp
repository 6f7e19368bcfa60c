/*
 * Keeps entries in a vector in the order they were added. Once more than kScannedEntries are
 * expected, it also indexes them through an open-addressed table of positions into that vector.
 * Put either indexes the new entry or rebuilds the table when it would pass half full, and Remove
 * rebuilds it because erasing shifts positions. Lookups compare the stored hash first, then
 * identity, then the key equal callback.
 */
#include "platform/corefoundation/CFDictionaryObject.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {
// Up to this many entries a scan of their hashes is quicker than a table.
constexpr std::size_t kScannedEntries = 8;
// Marks an unused slot, so positions stored in the table must stay below this value.
constexpr std::uint32_t kEmptySlot = UINT32_MAX;
// Spreads hashes whose low bits are alike, as pointers are, over the slots (Fibonacci hashing).
constexpr std::uint64_t kHashSpread = 0x9E3779B97F4A7C15ull;
} // namespace

// A null callback table becomes all-null callbacks: keys and values are then neither retained nor
// released, and keys hash and compare as pointers.
CFDictionaryObject::CFDictionaryObject(const CFDictionaryKeyCallBacks* keyCallBacks,
                                       const CFDictionaryValueCallBacks* valueCallBacks)
    : mKeyCallBacks(keyCallBacks != nullptr ? *keyCallBacks : CFDictionaryKeyCallBacks{}),
      mValueCallBacks(valueCallBacks != nullptr ? *valueCallBacks : CFDictionaryValueCallBacks{}) {}

CFDictionaryObject::~CFDictionaryObject() {
    for (const Entry& entry : mEntries) {
        if (mKeyCallBacks.release != nullptr) mKeyCallBacks.release(entry.key);
        ReleaseValue(entry.value);
    }
}

CFHashCode CFDictionaryObject::HashOf(const void* key) const {
    return mKeyCallBacks.hash != nullptr ? mKeyCallBacks.hash(key) : std::hash<const void*>{}(key);
}

const void* CFDictionaryObject::RetainValue(const void* value) const {
    return mValueCallBacks.retain != nullptr ? mValueCallBacks.retain(value) : value;
}

void CFDictionaryObject::ReleaseValue(const void* value) const {
    if (mValueCallBacks.release != nullptr) mValueCallBacks.release(value);
}

std::size_t CFDictionaryObject::SlotOf(CFHashCode hash) const {
    // Takes the top bits of the spread product: with 32 slots mSlotShift is 59, which leaves 5
    // bits, a slot from 0 to 31.
    return std::size_t((std::uint64_t(hash) * kHashSpread) >> mSlotShift);
}

void CFDictionaryObject::IndexEntry(std::size_t index) {
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = SlotOf(mEntries[index].hash);
    // Probing ends because the table is kept at most half full, so some slot is always empty.
    while (mSlots[slot] != kEmptySlot)
        slot = (slot + 1) & mask;
    mSlots[slot] = std::uint32_t(index);
}

void CFDictionaryObject::IndexEntries(std::size_t capacity) {
    if (capacity <= kScannedEntries) {
        mSlots.clear();
        return;
    }
    // Twice the capacity rounded up to a power of two keeps the table at most half full and lets
    // probes wrap with a mask; capacity 9 gives bit_ceil(18) = 32 slots.
    const std::size_t slots = std::bit_ceil(2 * capacity);
    mSlots.assign(slots, kEmptySlot);
    mSlotShift = unsigned(64 - std::countr_zero(slots));
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        IndexEntry(i);
}

void CFDictionaryObject::Reserve(std::size_t count) {
    mEntries.reserve(count);
    if (count > mSlots.size() / 2) IndexEntries(count);
}

std::size_t CFDictionaryObject::IndexOf(const void* key, CFHashCode hash) const {
    auto matches = [&](const Entry& entry) {
        return entry.hash == hash && (entry.key == key || (mKeyCallBacks.equal != nullptr &&
                                                           mKeyCallBacks.equal(entry.key, key)));
    };
    // Without a table every entry is scanned in order; checking the hash first spares most calls
    // to the equal callback.
    if (mSlots.empty()) {
        for (std::size_t i = 0; i < mEntries.size(); ++i)
            if (matches(mEntries[i])) return i;
        return mEntries.size();
    }
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
        const std::uint32_t index = mSlots[slot];
        if (index == kEmptySlot) return mEntries.size();
        if (matches(mEntries[index])) return index;
    }
}

const CFDictionaryObject::Entry* CFDictionaryObject::Find(const void* key) const {
    const std::size_t index = IndexOf(key, HashOf(key));
    return index < mEntries.size() ? &mEntries[index] : nullptr;
}

void CFDictionaryObject::Put(const void* key, const void* value, bool replace) {
    const CFHashCode hash = HashOf(key);
    const std::size_t index = IndexOf(key, hash);
    if (index < mEntries.size()) {
        // An existing key keeps its position. The new value is retained before the old one is
        // released, so setting the value it already holds never frees it.
        if (!replace) return;
        const void* old = mEntries[index].value;
        mEntries[index].value = RetainValue(value);
        ReleaseValue(old);
        return;
    }
    const void* storedKey = mKeyCallBacks.retain != nullptr ? mKeyCallBacks.retain(key) : key;
    mEntries.push_back({storedKey, RetainValue(value), hash});
    // While there is no table this branch always runs (size > 0), so IndexEntry is only reached
    // once a table exists. Using the vector's capacity sizes the table for the room already
    // allocated.
    if (mEntries.size() > mSlots.size() / 2)
        IndexEntries(std::max(mEntries.size(), mEntries.capacity()));
    else
        IndexEntry(mEntries.size() - 1);
}

void CFDictionaryObject::Remove(const void* key) {
    const std::size_t index = IndexOf(key, HashOf(key));
    if (index == mEntries.size()) return;
    // The entry is copied before the erase so its key and value can still be released once the
    // table is rebuilt.
    const Entry entry = mEntries[index];
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(index));
    // The entries behind it have moved up a place.
    IndexEntries(mEntries.size());
    if (mKeyCallBacks.release != nullptr) mKeyCallBacks.release(entry.key);
    ReleaseValue(entry.value);
}
