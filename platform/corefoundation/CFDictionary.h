#pragma once
// Key-value collections that keep their entries in the order they were added. With
// kCFTypeDictionaryKeyCallBacks keys compare by value (strings by their text) and are retained;
// with kCFTypeDictionaryValueCallBacks values are retained; with no callbacks both are raw
// pointers compared by identity.

#include "platform/corefoundation/CFBase.h"

struct CFDictionaryObject;
using CFDictionaryRef = const CFDictionaryObject*;
using CFMutableDictionaryRef = CFDictionaryObject*;

struct CFDictionaryKeyCallBacks {
    CFTypeRef (*retain)(CFTypeRef value);
    void (*release)(CFTypeRef value);
    Boolean (*equal)(CFTypeRef a, CFTypeRef b);
    CFHashCode (*hash)(CFTypeRef value);
};
struct CFDictionaryValueCallBacks {
    CFTypeRef (*retain)(CFTypeRef value);
    void (*release)(CFTypeRef value);
    Boolean (*equal)(CFTypeRef a, CFTypeRef b);
};
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CFTypeID CFDictionaryGetTypeID();

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
// capacity 0 means no limit; the layer never limits a dictionary.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity,
                                                     CFDictionaryRef dictionary);

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key);
// Null when the key is absent.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
// Adds the entry only when the key is absent.
void CFDictionaryAddValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
// Adds the entry, or replaces the value of a key already there.
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key);
