#pragma once
// Conversion between libplist nodes and objects of this layer, and the parse of a domain file.

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"

#include <plist/plist.h>

#include <optional>
#include <string>
#include <string_view>

// A new node for the object, or null when the object cannot be stored in a property list
// (a type that has none, or a dictionary key that is not a string).
plist_t PlistNodeFromCFObject(CFTypeRef object);

// The two forms of a property-list file.
enum CFPropertyListFormat {
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200,
};

// The dictionary that the bytes of a domain file hold (XML or binary property list), or null
// when they are not a property list with a dictionary at its root, or are beyond what can be
// read safely (CFPropertyListLimits.h). format, when given, receives the form read.
CFDictionaryRef CFDictionaryFromPropertyListBytes(std::string_view bytes,
                                                  CFPropertyListFormat* format = nullptr);
// The dictionary as a property list in the format asked. XML that could not hold every value
// as it is (control characters, fractions of seconds, UIDs) gives binary instead; format then
// receives binary. nullopt when a value cannot be stored at all, or not without changing it
// (text that is not UTF-8 or holds a NUL, which neither of libplist's writers keeps).
std::optional<std::string> PropertyListBytesFromCFDictionary(CFDictionaryRef dictionary,
                                                             CFPropertyListFormat& format);
