#pragma once
// Reference-counted objects of the CoreFoundation layer. Every object starts with a retain count
// of one; the one who creates or copies it releases it, and the last release frees it.

#include <cstdint>

using Boolean = unsigned char;
using CFIndex = long;
using CFTypeID = unsigned long;
using CFHashCode = unsigned long;
using CFTypeRef = const void*;

struct CFAllocatorObject;
using CFAllocatorRef = const CFAllocatorObject*;
// This layer has one allocator; callers pass the default where an allocator is asked for.
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);
// Strings compare by their text; other objects by identity.
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef object);
