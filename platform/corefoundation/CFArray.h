#pragma once
// Ordered collections. With kCFTypeArrayCallBacks an array retains what it holds and releases
// it when the element is removed or the array is freed; with no callbacks it holds raw pointers.

#include "platform/corefoundation/CFBase.h"

struct CFArrayObject;
using CFArrayRef = const CFArrayObject*;
using CFMutableArrayRef = CFArrayObject*;

struct CFArrayCallBacks {
    CFTypeRef (*retain)(CFTypeRef value);
    void (*release)(CFTypeRef value);
    Boolean (*equal)(CFTypeRef a, CFTypeRef b);
};
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID();

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks);
// capacity 0 means no limit; the layer never limits an array.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks);
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity,
                                           CFArrayRef array);

CFIndex CFArrayGetCount(CFArrayRef array);
// Null for an index outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
// The later elements move up by one; an index outside the array changes nothing.
void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index);
