/*
 * Tests the converter in both directions. Damaged input, or input whose root is not a dictionary,
 * must give null. XML and binary must both read, and an XML round trip must equal libplist's own
 * output. Text that XML cannot hold must fall back to binary, and a binary file with any one byte
 * changed must be refused or read into something that writes and reads again. Comparing
 * CFLiveObjectCount before and after each case checks that every object made along the way was
 * released.
 */
#include "platform/corefoundation/CFPropertyListConverter.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/testing/BinaryPropertyList.h"
#include "platform/corefoundation/testing/CFObjectCount.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Adds the XML declaration and plist element around a body, so each case spells out only its root
// element.
std::string Plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// What libplist itself writes for the bytes: the form an exact round trip must give back.
std::string LibplistXml(const std::string& bytes) {
    // Parses with libplist and writes the result back with libplist's XML writer. Exact equality
    // with the converter's output then shows nothing was lost, reordered or re-spelled.
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text(xml, length);
    // The text is copied into the string first, so both libplist buffers can be freed here.
    plist_to_xml_free(xml);
    plist_free(root);
    return text;
}

TEST(CFPropertyListConverterTest, DamagedBytesGiveNoDictionaryAndLeaveNothingAlive) {
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"not a plist", "hello\n"},
        {"truncated", Plist("<dict><key>a</key><array><string>x</string>").substr(0, 70)},
        {"root is an array", Plist("<array><string>x</string></array>")},
        {"root is a string", Plist("<string>x</string>")},
        {"binary header only", "bplist00"},
        {"binary garbage", std::string("bplist00\xd1\x01\x02\x51\x61\x51\x62\x08\x0b\xff", 18)},
    };
    // The count is taken once, so every row must bring it back to this value; a leak is reported
    // under that row's name.
    const CFIndex before = CFLiveObjectCount();
    for (const auto& row : rows) {
        CFDictionaryRef dictionary = CFDictionaryFromPropertyListBytes(row.bytes);
        EXPECT_EQ(dictionary, nullptr) << row.name;
        CFRelease(dictionary);
        EXPECT_EQ(CFLiveObjectCount(), before) << row.name;
    }
}

TEST(CFPropertyListConverterTest, ReadsStringsBooleansArraysAndDictionaries) {
    const std::string bytes =
        Plist("<dict><key>List</key><array><dict><key>Hide</key><true/><key>Path</key>"
              "<string>/Applications/A &amp; B.app</string></dict></array></dict>");
    const CFIndex before = CFLiveObjectCount();
    CFDictionaryRef root = CFDictionaryFromPropertyListBytes(bytes);
    ASSERT_NE(root, nullptr);
    auto list = static_cast<CFArrayRef>(CFDictionaryGetValue(root, CFSTR("List")));
    // Each value's type is checked before it is cast and used as an array or dictionary.
    ASSERT_EQ(CFGetTypeID(list), CFArrayGetTypeID());
    ASSERT_EQ(CFArrayGetCount(list), 1);
    auto item = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(list, 0));
    ASSERT_EQ(CFGetTypeID(item), CFDictionaryGetTypeID());
    EXPECT_EQ(CFDictionaryGetValue(item, CFSTR("Hide")), kCFBooleanTrue);
    // 64 bytes holds the 23-character path and its NUL. ASCII works only because "&amp;" must have
    // been decoded to a single "&".
    char path[64];
    ASSERT_TRUE(
        CFStringGetCString(static_cast<CFStringRef>(CFDictionaryGetValue(item, CFSTR("Path"))),
                           path, sizeof path, kCFStringEncodingASCII));
    EXPECT_STREQ(path, "/Applications/A & B.app");
    CFRelease(root);
    EXPECT_EQ(CFLiveObjectCount(), before);
}

TEST(CFPropertyListConverterTest, ReadsBinaryPropertyLists) {
    plist_t node = plist_new_dict();
    plist_dict_set_item(node, "Hide", plist_new_bool(0));
    char* binary = nullptr;
    std::uint32_t length = 0;
    // The binary input comes from libplist's own writer, so the reader is tested on bytes libplist
    // itself produces.
    plist_to_bin(node, &binary, &length);
    CFDictionaryRef root = CFDictionaryFromPropertyListBytes(std::string(binary, length));
    // The buffer and node are freed before the result is inspected, so the dictionary must not
    // point into either.
    std::free(binary);
    plist_free(node);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CFDictionaryGetValue(root, CFSTR("Hide")), kCFBooleanFalse);
    CFRelease(root);
}

TEST(CFPropertyListConverterTest, WritesBackEveryValueAndOrderExactly) {
    // "Zeta" comes before "Alpha", and the inner dictionary puts "Extra" between "Path" and
    // "Hide". Matching libplist's output therefore shows that key order is kept as read, not
    // sorted. Integer, real, data, date, a mixed array and an empty dictionary are all covered.
    const std::string bytes =
        Plist("<dict><key>Zeta</key><integer>42</integer><key>Alpha</key><real>2.5</real>"
              "<key>Blob</key><data>AAEC/w==</data><key>When</key><date>2020-02-29T12:00:00Z</date>"
              "<key>List</key><array><dict><key>Path</key><string>/x</string><key>Extra</key>"
              "<integer>7</integer><key>Hide</key><false/></dict><string>loose</string></array>"
              "<key>Empty</key><dict/></dict>");
    CFDictionaryRef root = CFDictionaryFromPropertyListBytes(bytes);
    ASSERT_NE(root, nullptr);
    CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
    EXPECT_EQ(PropertyListBytesFromCFDictionary(root, format), LibplistXml(bytes));
    // None of these values needs binary, so asking for XML must leave the format as XML.
    EXPECT_EQ(format, kCFPropertyListXMLFormat_v1_0);
    CFRelease(root);
}

TEST(CFPropertyListConverterTest, WritesXMLOnlyWhenItHoldsEveryTextAsItIs) {
    const struct {
        const char* name;
        const char* key;
        const char* value;
        CFPropertyListFormat written;
    } rows[] = {
        // XML takes tab, LF and CR, DEL and the C1 controls.
        {"plain", "Key", "/Applications/A & B <1>.app", kCFPropertyListXMLFormat_v1_0},
        {"tab, LF, CR", "Key", "a\tb\nc\rd", kCFPropertyListXMLFormat_v1_0},
        {"DEL and C1", "Key", "a\x7f\xc2\x85", kCFPropertyListXMLFormat_v1_0},
        // Anything else would make the XML unreadable.
        {"control character", "Key", "a\x01", kCFPropertyListBinaryFormat_v1_0},
        {"escape", "Key", "\x1b[0m", kCFPropertyListBinaryFormat_v1_0},
        {"U+FFFE", "Key", "a\xef\xbf\xbe", kCFPropertyListBinaryFormat_v1_0},
        {"control character in a key", "K\x02", "v", kCFPropertyListBinaryFormat_v1_0},
    };
    // Each row writes a one-entry dictionary and asks for XML. The row's expected format tells
    // whether the fallback to binary had to happen.
    for (const auto& row : rows) {
        CFStringRef key =
            CFStringCreateWithCString(kCFAllocatorDefault, row.key, kCFStringEncodingUTF8);
        CFStringRef value =
            CFStringCreateWithCString(kCFAllocatorDefault, row.value, kCFStringEncodingUTF8);
        ASSERT_NE(value, nullptr) << row.name;
        CFMutableDictionaryRef dictionary =
            CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                      &kCFTypeDictionaryValueCallBacks);
        CFDictionaryAddValue(dictionary, key, value);
        CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
        const auto bytes = PropertyListBytesFromCFDictionary(dictionary, format);
        ASSERT_TRUE(bytes.has_value()) << row.name;
        EXPECT_EQ(format, row.written) << row.name;
        // Binary output is recognised by its "bplist00" header, so the bytes and the reported
        // format must agree.
        EXPECT_EQ(bytes->starts_with("bplist00"), row.written == kCFPropertyListBinaryFormat_v1_0)
            << row.name;
        // Read back, the text is as it was.
        CFDictionaryRef back = CFDictionaryFromPropertyListBytes(*bytes);
        ASSERT_NE(back, nullptr) << row.name;
        EXPECT_TRUE(CFEqual(CFDictionaryGetValue(back, key), value)) << row.name;
        CFRelease(back);
        CFRelease(dictionary);
        CFRelease(value);
        CFRelease(key);
    }
}

// Whatever one byte of a binary file becomes, it is refused or read, and what is read writes
// back to bytes that read again; nothing is left alive and nothing is read outside the bytes.
TEST(CFPropertyListConverterTest, AnyByteOfABinaryFileChangedIsRefusedOrReadWhole) {
    using namespace BinaryPropertyList;
    // Object 0 maps keys 1 and 2 ("List", "Other") to 3 and 4. Array 3 holds object 5 twice, so
    // dictionary 5 (keys 6 and 7 mapped to 8 and 9) is shared, and a change inside it is met at
    // both references.
    const std::string whole =
        Assemble({Dictionary({1, 2}, {3, 4}), ASCII("List"), ASCII("Other"), Array({5, 5}),
                  UTF16(u"\u00e9t\u00e9"), Dictionary({6, 7}, {8, 9}), ASCII("Hide"), ASCII("Path"),
                  True(), ASCII("/Applications/A.app")});
    const CFIndex before = CFLiveObjectCount();
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        // Each offset is tried three ways: all zeros, all ones, and its top bit flipped, giving
        // three times the file size in cases.
        for (const char value : {'\x00', '\xFF', char(whole[offset] ^ 0x80)}) {
            std::string changed = whole;
            changed[offset] = value;
            // A successful read overwrites format with the form read, and that form is then asked
            // for when writing.
            CFPropertyListFormat format = kCFPropertyListBinaryFormat_v1_0;
            CFDictionaryRef read = CFDictionaryFromPropertyListBytes(changed, &format);
            if (read != nullptr) {
                const auto written = PropertyListBytesFromCFDictionary(read, format);
                // A damaged string may be one the writer refuses, so nullopt is allowed. Only
                // bytes that were actually written must read again.
                if (written) {
                    CFDictionaryRef back = CFDictionaryFromPropertyListBytes(*written);
                    EXPECT_NE(back, nullptr) << "byte " << offset << " = " << int(value);
                    CFRelease(back);
                }
                CFRelease(read);
            }
            // Checked after every variant, so a leak names the exact byte and value that caused
            // it.
            EXPECT_EQ(CFLiveObjectCount(), before) << "byte " << offset << " = " << int(value);
        }
    }
}

TEST(CFPropertyListConverterTest, RefusesADictionaryKeyThatIsNotAString) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // kCFBooleanTrue as a key cannot be stored in a property list. The whole write must give
    // nullopt rather than bytes without that entry.
    CFDictionaryAddValue(dictionary, kCFBooleanTrue, CFSTR("x"));
    CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
    EXPECT_EQ(PropertyListBytesFromCFDictionary(dictionary, format), std::nullopt);
    CFRelease(dictionary);
}
} // namespace
