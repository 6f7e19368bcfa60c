#include "platform/corefoundation/CFPropertyListConverter.h"

#include "platform/corefoundation/CFArrayObject.h"
#include "platform/corefoundation/CFBooleanObject.h"
#include "platform/corefoundation/CFDictionaryObject.h"
#include "platform/corefoundation/CFPropertyListLimits.h"
#include "platform/corefoundation/CFPropertyListValueObject.h"
#include "platform/corefoundation/CFStringObject.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {
struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using NodeHolder = std::unique_ptr<void, NodeFree>;

CFTypeRef ArrayFromNode(plist_t node) {
    auto* array = new CFArrayObject(&kCFTypeArrayCallBacks);
    const std::uint32_t count = plist_array_get_size(node);
    for (std::uint32_t i = 0; i < count; ++i) {
        CFTypeRef element = CFObjectFromPlistNode(plist_array_get_item(node, i));
        array->Append(element);
        CFRelease(element);
    }
    return array;
}

CFTypeRef DictionaryFromNode(plist_t node) {
    auto* dictionary =
        new CFDictionaryObject(&kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        if (value == nullptr) {
            std::free(key);
            break;
        }
        auto* keyString = new CFStringObject(key != nullptr ? key : "");
        std::free(key);
        CFTypeRef element = CFObjectFromPlistNode(value);
        dictionary->Put(keyString, element, true);
        CFRelease(keyString);
        CFRelease(element);
    }
    std::free(iterator);
    return dictionary;
}

enum class Storable { kAsXML, kBinaryOnly, kNot };

// How libplist's writers keep a text: both change what is not UTF-8 and cut a NUL short;
// XML holds tab, LF and CR among the control characters, and neither U+FFFE nor U+FFFF.
Storable TextStorable(std::string_view text) {
    if (!CFStringObject::IsUTF8(text) || text.find('\0') != std::string_view::npos)
        return Storable::kNot;
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return Storable::kBinaryOnly;
    }
    if (text.find("\xEF\xBF\xBE") != std::string_view::npos ||
        text.find("\xEF\xBF\xBF") != std::string_view::npos)
        return Storable::kBinaryOnly;
    return Storable::kAsXML;
}

// The form every value of the node and below fits.
Storable StorableAs(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return TextStorable(std::string_view(text, static_cast<std::size_t>(length)));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return microseconds == 0 ? Storable::kAsXML : Storable::kBinaryOnly;
    }
    case PLIST_UID: // XML has no type for it: it comes back as a dictionary
        return Storable::kBinaryOnly;
    case PLIST_ARRAY: {
        Storable all = Storable::kAsXML;
        const std::uint32_t count = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < count && all != Storable::kNot; ++i)
            all = std::max(all, StorableAs(plist_array_get_item(node, i)));
        return all;
    }
    case PLIST_DICT: {
        Storable all = Storable::kAsXML;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        while (all != Storable::kNot) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (value != nullptr) all = std::max({all, TextStorable(key), StorableAs(value)});
            std::free(key);
            if (value == nullptr) break;
        }
        std::free(iterator);
        return all;
    }
    default:
        return Storable::kAsXML;
    }
}

plist_t NodeFromArray(const CFArrayObject& array) {
    NodeHolder node(plist_new_array());
    for (const void* element : array.Values()) {
        plist_t item = PlistNodeFromCFObject(element);
        if (item == nullptr) return nullptr;
        plist_array_append_item(node.get(), item);
    }
    return node.release();
}

plist_t NodeFromDictionary(const CFDictionaryObject& dictionary) {
    NodeHolder node(plist_new_dict());
    for (const auto& entry : dictionary.Entries()) {
        if (CFGetTypeID(entry.key) != kCFStringTypeID) return nullptr;
        plist_t item = PlistNodeFromCFObject(entry.value);
        if (item == nullptr) return nullptr;
        plist_dict_set_item(node.get(), AsString(entry.key)->Text().c_str(), item);
    }
    return node.release();
}
} // namespace

CFTypeRef CFObjectFromPlistNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        const std::string_view string(text, static_cast<std::size_t>(length));
        // libplist copies and writes strings as C text, so one holding a NUL would be cut short.
        if (string.find('\0') != std::string_view::npos)
            return new CFPropertyListValueObject(nullptr);
        return new CFStringObject(string);
    }
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0 ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_ARRAY:
        return ArrayFromNode(node);
    case PLIST_DICT:
        return DictionaryFromNode(node);
    default:
        return new CFPropertyListValueObject(plist_copy(node));
    }
}

plist_t PlistNodeFromCFObject(CFTypeRef object) {
    switch (CFGetTypeID(object)) {
    case kCFStringTypeID:
        return plist_new_string(AsString(object)->Text().c_str());
    case kCFBooleanTypeID:
        return plist_new_bool(object == kCFBooleanTrue ? 1 : 0);
    case kCFArrayTypeID:
        return NodeFromArray(*static_cast<const CFArrayObject*>(CFObject::From(object)));
    case kCFDictionaryTypeID:
        return NodeFromDictionary(*static_cast<const CFDictionaryObject*>(CFObject::From(object)));
    case kCFPropertyListValueTypeID: {
        plist_t node =
            static_cast<const CFPropertyListValueObject*>(CFObject::From(object))->Node();
        return node != nullptr ? plist_copy(node) : nullptr;
    }
    default:
        return nullptr;
    }
}

CFDictionaryRef CFDictionaryFromPropertyListBytes(std::string_view bytes,
                                                  CFPropertyListFormat* format) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    if (!IsWithinPropertyListLimits(bytes)) return nullptr;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), length, &root);
    NodeHolder holder(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return nullptr;
    if (format != nullptr)
        *format = plist_is_binary(bytes.data(), length) ? kCFPropertyListBinaryFormat_v1_0
                                                        : kCFPropertyListXMLFormat_v1_0;
    return static_cast<CFDictionaryRef>(CFObjectFromPlistNode(root));
}

std::optional<std::string> PropertyListBytesFromCFDictionary(CFDictionaryRef dictionary,
                                                             CFPropertyListFormat& format) {
    NodeHolder root(PlistNodeFromCFObject(dictionary));
    if (root == nullptr) return std::nullopt;
    const Storable storable = StorableAs(root.get());
    if (storable == Storable::kNot) return std::nullopt;
    if (storable == Storable::kBinaryOnly) format = kCFPropertyListBinaryFormat_v1_0;
    char* written = nullptr;
    std::uint32_t length = 0;
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin(root.get(), &written, &length);
    else
        plist_to_xml(root.get(), &written, &length);
    if (written == nullptr) return std::nullopt;
    std::string bytes(written, length);
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin_free(written);
    else
        plist_to_xml_free(written);
    return bytes;
}
