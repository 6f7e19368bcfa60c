#include "corefoundation/CFPropertyListConverter.h"

#include "corefoundation/CFArray.h"
#include "corefoundation/CFBoolean.h"
#include "corefoundation/CFString.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
std::string Plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// What libplist itself writes for the bytes: the form an exact round trip must give back.
std::string LibplistXml(const std::string& bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text(xml, length);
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
    ASSERT_EQ(CFGetTypeID(list), CFArrayGetTypeID());
    ASSERT_EQ(CFArrayGetCount(list), 1);
    auto item = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(list, 0));
    ASSERT_EQ(CFGetTypeID(item), CFDictionaryGetTypeID());
    EXPECT_EQ(CFDictionaryGetValue(item, CFSTR("Hide")), kCFBooleanTrue);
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
    plist_to_bin(node, &binary, &length);
    CFDictionaryRef root = CFDictionaryFromPropertyListBytes(std::string(binary, length));
    std::free(binary);
    plist_free(node);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CFDictionaryGetValue(root, CFSTR("Hide")), kCFBooleanFalse);
    CFRelease(root);
}

TEST(CFPropertyListConverterTest, WritesBackEveryValueAndOrderExactly) {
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
    EXPECT_EQ(format, kCFPropertyListXMLFormat_v1_0);
    CFRelease(root);
}

TEST(CFPropertyListConverterTest, RefusesADictionaryKeyThatIsNotAString) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionaryAddValue(dictionary, kCFBooleanTrue, CFSTR("x"));
    CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
    EXPECT_EQ(PropertyListBytesFromCFDictionary(dictionary, format), std::nullopt);
    CFRelease(dictionary);
}
} // namespace
