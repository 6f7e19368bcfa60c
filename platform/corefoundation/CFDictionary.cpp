/*
 * Exposes the C-style dictionary calls over CFDictionaryObject. Each call accepts a null
 * dictionary, which reads as empty and ignores writes, and otherwise forwards to Find, Put or
 * Remove; Put's replace flag is what separates set from add. The allocator is ignored, and
 * capacity is only checked for being negative.
 */
#include "platform/corefoundation/CFDictionary.h"

#include "platform/corefoundation/CFDictionaryObject.h"

// The type callbacks retain and release through the object counts and compare and hash by value,
// so string keys of equal text fall into one entry.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {CFRetain, CFRelease, CFEqual,
                                                                CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {CFRetain, CFRelease, CFEqual};

CFTypeID CFDictionaryGetTypeID() {
    return kCFDictionaryTypeID;
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values,
                                   CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
    // A negative count yields null, and so does a positive count without both arrays; a count of
    // zero needs neither. Duplicate keys replace: keys {A, A} with values {1, 2} give one entry A
    // → 2 at A's first position.
    if (count < 0 || (count > 0 && (keys == nullptr || values == nullptr))) return nullptr;
    auto* dictionary = new CFDictionaryObject(keyCallBacks, valueCallBacks);
    for (CFIndex i = 0; i < count; ++i)
        dictionary->Put(keys[i], values[i], true);
    return dictionary;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
    if (capacity < 0) return nullptr;
    return new CFDictionaryObject(keyCallBacks, valueCallBacks);
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex capacity,
                                                     CFDictionaryRef dictionary) {
    if (capacity < 0 || dictionary == nullptr) return nullptr;
    // The copy takes the source's callbacks and puts each entry again in order, so under the type
    // callbacks both dictionaries hold their own reference to every key and value.
    auto* copy = new CFDictionaryObject(&dictionary->KeyCallBacks(), &dictionary->ValueCallBacks());
    for (const auto& entry : dictionary->Entries())
        copy->Put(entry.key, entry.value, true);
    return copy;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) {
    return dictionary == nullptr ? 0 : static_cast<CFIndex>(dictionary->Entries().size());
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key) {
    return dictionary != nullptr && dictionary->Find(key) != nullptr;
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key) {
    if (dictionary == nullptr) return nullptr;
    const auto* entry = dictionary->Find(key);
    return entry != nullptr ? entry->value : nullptr;
}

void CFDictionaryAddValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    if (dictionary != nullptr) dictionary->Put(key, value, false);
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    if (dictionary != nullptr) dictionary->Put(key, value, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key) {
    if (dictionary != nullptr) dictionary->Remove(key);
}
