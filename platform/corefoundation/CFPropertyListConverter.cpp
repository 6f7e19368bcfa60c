/*
 * Converts a domain file's bytes to CF objects and back, through libplist's node trees. Reading
 * parses the bytes with libplist and, for a binary file, also opens its object table. NodeReader
 * then walks nodes and table objects in step, and yields null whenever they disagree. Writing
 * builds nodes from the CF objects, then StorableAs grades every text, date and UID. That grade
 * decides whether XML will do, whether binary is needed, or whether no writer keeps the value and
 * nothing is written.
 */
#include "platform/corefoundation/CFPropertyListConverter.h"

#include "platform/corefoundation/CFArrayObject.h"
#include "platform/corefoundation/CFBinaryObjectTable.h"
#include "platform/corefoundation/CFBooleanObject.h"
#include "platform/corefoundation/CFDictionaryObject.h"
#include "platform/corefoundation/CFPropertyListLimits.h"
#include "platform/corefoundation/CFPropertyListValueObject.h"
#include "platform/corefoundation/CFStringObject.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {
struct NodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using NodeHolder = std::unique_ptr<void, NodeFree>;

// Makes this layer's objects of libplist's nodes. For a binary file it follows the object table
// alongside, to see what the nodes lose: libplist cuts an ASCII string at its first NUL.
class NodeReader {
public:
    explicit NodeReader(const CFBinaryObjectTable* table) : mTable(table) {}
    NodeReader(const NodeReader&) = delete;
    NodeReader& operator=(const NodeReader&) = delete;
    // Releases the keys kept in mKeys; each holds one retain taken in Key.
    ~NodeReader() {
        for (const CFStringObject* key : mKeys)
            CFRelease(key);
    }

    // A new object for the node, made of object in the table; null when the two disagree.
    CFTypeRef Read(plist_t node, std::uint64_t object);

private:
    CFTypeRef ReadString(plist_t node, std::uint64_t object) const;
    CFTypeRef ReadArray(plist_t node, std::uint64_t object);
    CFTypeRef ReadDictionary(plist_t node, std::uint64_t object);
    // Where the object's references start, when it is a container of kind with count entries.
    bool References(std::uint64_t object, std::uint64_t count, bool dictionary,
                    std::size_t& at) const;
    // The dictionary key of the value at position in its dictionary, retained.
    const CFStringObject* Key(plist_t value, std::size_t position);

    // Dictionaries in a list mostly share their keys in one order: each of the first few
    // positions keeps the key last read there, taken again while the text is the same.
    static constexpr std::size_t kKeptKeys = 8;

    const CFBinaryObjectTable* mTable;
    std::vector<const CFStringObject*> mKeys;
};

// object is the value's index in the binary object table; without a table it is 0 and unused.
CFTypeRef NodeReader::Read(plist_t node, std::uint64_t object) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return ReadString(node, object);
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0 ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_ARRAY:
        return ReadArray(node, object);
    case PLIST_DICT:
        return ReadDictionary(node, object);
    // Every other node type stays as a copy of the libplist node, so a later write hands that same
    // node back to libplist.
    default:
        return new CFPropertyListValueObject(plist_copy(node));
    }
}

CFTypeRef NodeReader::ReadString(plist_t node, std::uint64_t object) const {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    const std::string_view string(text, static_cast<std::size_t>(length));
    // libplist copies and writes strings as C text, so one holding a NUL would be cut short.
    // From a binary file it has cut an ASCII one already: the table tells.
    bool holdsNUL = false;
    // Without a table, libplist's length for an XML string is used as is, so a NUL inside shows.
    // With a table, the table's own entry says whether the object is a string and whether it holds
    // a NUL. If it is not a string, node and table disagree and the read fails.
    if (mTable == nullptr)
        holdsNUL = string.find('\0') != std::string_view::npos;
    else if (!mTable->IsString(object, holdsNUL))
        return nullptr;
    // A value with no node reads as a non-string, and PlistNodeFromCFObject gives null for it. Any
    // later write of the domain is therefore refused, and the file stays as it was.
    if (holdsNUL) return new CFPropertyListValueObject(nullptr);
    return new CFStringObject(string);
}

bool NodeReader::References(std::uint64_t object, std::uint64_t count, bool dictionary,
                            std::size_t& at) const {
    const std::size_t start = mTable->Start(object);
    // A start of 0 is taken to mean no such object in the table.
    if (start == 0) return false;
    const unsigned kind = mTable->KindAt(start);
    // An array node may match an array or a set object in the table; a dictionary node matches
    // only a dictionary.
    const bool kindMatches =
        dictionary ? kind == CFBinaryObjectTable::kDictionary
                   : kind == CFBinaryObjectTable::kArray || kind == CFBinaryObjectTable::kSet;
    std::uint64_t stored = 0;
    // Length also sets at to where the references begin. The stored entry count must equal the
    // node's count for the two to be taken as one container.
    return kindMatches && mTable->Length(start, at, stored) && stored == count;
}

CFTypeRef NodeReader::ReadArray(plist_t node, std::uint64_t object) {
    const std::uint32_t count = plist_array_get_size(node);
    std::size_t at = 0;
    // Without a table, at stays 0 and every element is read with object 0.
    if (mTable != nullptr && !References(object, count, false, at)) return nullptr;
    auto* array = new CFArrayObject(&kCFTypeArrayCallBacks);
    array->Reserve(count);
    // By iterator: libplist finds an item by its index by counting from the first.
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(node, &iterator);
    for (std::uint32_t i = 0; i < count; ++i) {
        plist_t item = nullptr;
        plist_array_next_item(node, iterator, &item);
        CFTypeRef element = item != nullptr
                                ? Read(item, mTable != nullptr ? mTable->Reference(at, i) : 0)
                                : nullptr;
        // One element that cannot be read fails the whole array, and with it every container above
        // it, so no partial value is handed out.
        if (element == nullptr) {
            CFRelease(array);
            array = nullptr;
            break;
        }
        array->Append(element);
        CFRelease(element);
    }
    std::free(iterator);
    return array;
}

const CFStringObject* NodeReader::Key(plist_t value, std::size_t position) {
    plist_t keyNode = plist_dict_item_get_key(value);
    const bool kept = position < mKeys.size();
    // Reuse needs the same text at the same position. In a list of dictionaries that each start
    // with "Path", the first one's key object is made and kept at position 0, and each later
    // dictionary retains that same object.
    if (kept && plist_key_val_compare(keyNode, mKeys[position]->Text().c_str()) == 0)
        return AsString(CFRetain(mKeys[position]));
    char* text = nullptr;
    plist_get_key_val(keyNode, &text);
    const auto* key = new CFStringObject(text != nullptr ? text : "");
    std::free(text);
    // A different text at a kept position replaces the key kept there.
    if (kept) {
        CFRelease(mKeys[position]);
        mKeys[position] = AsString(CFRetain(key));
    } else if (position == mKeys.size() && position < kKeptKeys) {
        mKeys.push_back(AsString(CFRetain(key)));
    }
    return key;
}

CFTypeRef NodeReader::ReadDictionary(plist_t node, std::uint64_t object) {
    const std::uint32_t count = plist_dict_get_size(node);
    std::size_t at = 0;
    if (mTable != nullptr && !References(object, count, true, at)) return nullptr;
    auto* dictionary =
        new CFDictionaryObject(&kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    dictionary->Reserve(count);
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    // The value of entry i is reference count + i. With 3 entries, references 0 to 2 are the keys
    // and the value of entry 0 is reference 3.
    for (std::uint32_t i = 0; i < count; ++i) {
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, nullptr, &value);
        // The values' references follow the keys'.
        CFTypeRef element =
            value != nullptr
                ? Read(value,
                       mTable != nullptr ? mTable->Reference(at, count + std::uint64_t(i)) : 0)
                : nullptr;
        if (element == nullptr) {
            CFRelease(dictionary);
            dictionary = nullptr;
            break;
        }
        const CFStringObject* key = Key(value, i);
        dictionary->Put(key, element, true);
        CFRelease(key);
        CFRelease(element);
    }
    std::free(iterator);
    return dictionary;
}

// Later kinds are worse, so std::max over the children gives the form that the whole tree needs.
enum class Storable { kAsXML, kBinaryOnly, kNot };

// How libplist's writers keep a text: both change what is not UTF-8 and cut a NUL short;
// XML holds tab, LF and CR among the control characters, and neither U+FFFE nor U+FFFF.
Storable TextStorable(std::string_view text) {
    // Text that is not UTF-8 or that holds a NUL would change in either writer, so the value
    // cannot be stored at all.
    if (!CFStringObject::IsUTF8(text) || text.find('\0') != std::string_view::npos)
        return Storable::kNot;
    for (unsigned char c : text) {
        // Any other control character, such as 0x01, fits only in binary.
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
        // A fraction of a second forces binary; whole seconds fit XML.
        return microseconds == 0 ? Storable::kAsXML : Storable::kBinaryOnly;
    }
    case PLIST_UID: // XML has no type for it: it comes back as a dictionary
        return Storable::kBinaryOnly;
    case PLIST_ARRAY: {
        Storable all = Storable::kAsXML;
        const std::uint32_t count = plist_array_get_size(node);
        // The loop stops as soon as an item is kNot, since nothing can be worse.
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
            // Keys are graded too, since they are written as text. The iterator gives a null value
            // after the last entry, which ends the loop.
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
        // A child that cannot be converted fails the whole array; the holder frees the items
        // already appended.
        if (item == nullptr) return nullptr;
        plist_array_append_item(node.get(), item);
    }
    return node.release();
}

plist_t NodeFromDictionary(const CFDictionaryObject& dictionary) {
    NodeHolder node(plist_new_dict());
    for (const auto& entry : dictionary.Entries()) {
        // A key that is not a string, or a value that cannot be converted, fails the whole
        // dictionary.
        if (CFGetTypeID(entry.key) != kCFStringTypeID) return nullptr;
        plist_t item = PlistNodeFromCFObject(entry.value);
        if (item == nullptr) return nullptr;
        plist_dict_set_item(node.get(), AsString(entry.key)->Text().c_str(), item);
    }
    return node.release();
}
} // namespace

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
        // A value object with no node, as made for a string holding a NUL, has nothing to write
        // and fails the conversion.
        return node != nullptr ? plist_copy(node) : nullptr;
    }
    default:
        return nullptr;
    }
}

CFDictionaryRef CFDictionaryFromPropertyListBytes(std::string_view bytes,
                                                  CFPropertyListFormat* format) {
    // Empty input gives null, and so does input longer than libplist's 32-bit length can express.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    // The limits are checked before libplist parses anything.
    if (!IsWithinPropertyListLimits(bytes)) return nullptr;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), length, &root);
    NodeHolder holder(root);
    // Only a dictionary at the root is a domain; any other root gives null.
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return nullptr;
    const bool binary = plist_is_binary(bytes.data(), length) != 0;
    CFBinaryObjectTable table;
    // A binary file whose object table cannot be opened gives null even though libplist parsed it,
    // since NodeReader reads binary strings and containers through the table.
    if (binary && !table.Open(bytes)) return nullptr;
    // The format is set before NodeReader runs, so it can be set even when the result is null.
    if (format != nullptr)
        *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    NodeReader reader(binary ? &table : nullptr);
    // Reading starts at the table's top object, which matches the root node.
    return static_cast<CFDictionaryRef>(reader.Read(root, binary ? table.Top() : 0));
}

std::optional<std::string> PropertyListBytesFromCFDictionary(CFDictionaryRef dictionary,
                                                             CFPropertyListFormat& format) {
    NodeHolder root(PlistNodeFromCFObject(dictionary));
    if (root == nullptr) return std::nullopt;
    const Storable storable = StorableAs(root.get());
    if (storable == Storable::kNot) return std::nullopt;
    // format is both read and written, and here it only moves from XML to binary. A binary file
    // therefore stays binary on every rewrite, and an XML one turns binary only when some value
    // needs it.
    if (storable == Storable::kBinaryOnly) format = kCFPropertyListBinaryFormat_v1_0;
    char* written = nullptr;
    std::uint32_t length = 0;
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin(root.get(), &written, &length);
    else
        plist_to_xml(root.get(), &written, &length);
    // A writer that produces nothing gives nullopt. Otherwise the buffer is copied and then freed
    // by that writer's own free function.
    if (written == nullptr) return std::nullopt;
    std::string bytes(written, length);
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin_free(written);
    else
        plist_to_xml_free(written);
    return bytes;
}
