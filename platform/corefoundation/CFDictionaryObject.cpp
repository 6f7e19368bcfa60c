#include "platform/corefoundation/CFDictionaryObject.h"

#include <functional>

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

std::size_t CFDictionaryObject::IndexOf(const void* key) const {
    const CFHashCode hash = HashOf(key);
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& entry = mEntries[i];
        if (entry.hash != hash) continue;
        if (entry.key == key) return i;
        if (mKeyCallBacks.equal != nullptr && mKeyCallBacks.equal(entry.key, key)) return i;
    }
    return mEntries.size();
}

const CFDictionaryObject::Entry* CFDictionaryObject::Find(const void* key) const {
    const std::size_t index = IndexOf(key);
    return index < mEntries.size() ? &mEntries[index] : nullptr;
}

void CFDictionaryObject::Put(const void* key, const void* value, bool replace) {
    const std::size_t index = IndexOf(key);
    if (index < mEntries.size()) {
        if (!replace) return;
        const void* old = mEntries[index].value;
        mEntries[index].value = RetainValue(value);
        ReleaseValue(old);
        return;
    }
    const void* storedKey = mKeyCallBacks.retain != nullptr ? mKeyCallBacks.retain(key) : key;
    mEntries.push_back({storedKey, RetainValue(value), HashOf(key)});
}

void CFDictionaryObject::Remove(const void* key) {
    const std::size_t index = IndexOf(key);
    if (index == mEntries.size()) return;
    const Entry entry = mEntries[index];
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(index));
    if (mKeyCallBacks.release != nullptr) mKeyCallBacks.release(entry.key);
    ReleaseValue(entry.value);
}
