#pragma once
// Immutable strings. The text is held as UTF-8; ASCII is the subset the callers mostly use.

#include "platform/corefoundation/CFBase.h"

struct CFStringObject;
using CFStringRef = const CFStringObject*;

using CFStringEncoding = std::uint32_t;
enum : CFStringEncoding {
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
};

CFTypeID CFStringGetTypeID();

// Null when the text is not valid in the encoding (ASCII: a byte above 0x7F).
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                      CFStringEncoding encoding);
CFStringRef CFStringCreateCopy(CFAllocatorRef allocator, CFStringRef string);
// Copies the text and a zero byte into buffer. False, with nothing promised about the buffer,
// when a character cannot be encoded or the text and its zero do not fit in bufferSize bytes.
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);

// A string that lives as long as the process, one per distinct text; never released.
CFStringRef CFStringMakeConstantString(const char* text);
#define CFSTR(text) CFStringMakeConstantString("" text "")
