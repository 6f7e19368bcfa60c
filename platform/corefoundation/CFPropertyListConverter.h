#pragma once
// Conversion between libplist nodes and objects of this layer, and the parse of a domain file.

#include "corefoundation/CFBase.h"
#include "corefoundation/CFDictionary.h"

#include <plist/plist.h>

#include <optional>
#include <string>
#include <string_view>

// A new object for the node.
CFTypeRef CFObjectFromPlistNode(plist_t node);
// A new node for the object, or null when the object cannot be stored in a property list
// (a type that has none, or a dictionary key that is not a string).
plist_t PlistNodeFromCFObject(CFTypeRef object);

// The dictionary that the bytes of a domain file hold (XML or binary property list), or null
// when they are not a property list with a dictionary at its root.
CFDictionaryRef CFDictionaryFromPropertyListBytes(std::string_view bytes);
// The dictionary as an XML property list; nullopt when a value cannot be stored.
std::optional<std::string> PropertyListBytesFromCFDictionary(CFDictionaryRef dictionary);
