/*
 * Tests string creation for each encoding, reading back with the zero byte, copying, and constant
 * strings. CFLiveObjectCount shows that each case releases everything it makes.
 */
#include "platform/corefoundation/CFString.h"

#include "platform/corefoundation/testing/CFObjectCount.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct EncodingRow {
    const char* name;
    std::string text;
    CFStringEncoding encoding;
    bool valid;
};

class CFStringEncodingTest : public testing::TestWithParam<EncodingRow> {};

// A row must produce a string exactly when it is valid. A string that is made must then read back
// through a buffer sized to its text plus the zero.
TEST_P(CFStringEncodingTest, CreatesOnlyValidTextAndGivesItBack) {
    const EncodingRow& row = GetParam();
    const CFIndex before = CFLiveObjectCount();
    CFStringRef string =
        CFStringCreateWithCString(kCFAllocatorDefault, row.text.c_str(), row.encoding);
    ASSERT_EQ(string != nullptr, row.valid);
    if (string != nullptr) {
        // The buffer is filled with 'x', so a missing zero byte would show up as extra characters
        // in the compared text.
        std::string buffer(row.text.size() + 1, 'x');
        ASSERT_TRUE(CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()),
                                       row.encoding));
        EXPECT_EQ(buffer.c_str(), row.text);
        CFRelease(string);
    }
    EXPECT_EQ(CFLiveObjectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CFStringEncodingTest,
    testing::Values(
        EncodingRow{"AsciiText", "/Applications/x.app", kCFStringEncodingASCII, true},
        EncodingRow{"AsciiEmpty", "", kCFStringEncodingASCII, true},
        EncodingRow{"AsciiRefusesHighByte", "caf\xc3\xa9", kCFStringEncodingASCII, false},
        EncodingRow{"Utf8Accented", "caf\xc3\xa9", kCFStringEncodingUTF8, true},
        EncodingRow{"Utf8FourBytes", "\xf0\x9f\x93\xb6", kCFStringEncodingUTF8, true},
        EncodingRow{"Utf8RefusesLoneContinuation", "a\x80", kCFStringEncodingUTF8, false},
        EncodingRow{"Utf8RefusesTruncated", "\xe2\x82", kCFStringEncodingUTF8, false},
        EncodingRow{"Utf8RefusesOverlong", "\xc0\xaf", kCFStringEncodingUTF8, false},
        EncodingRow{"Utf8RefusesSurrogate", "\xed\xa0\x80", kCFStringEncodingUTF8, false}),
    [](const testing::TestParamInfo<EncodingRow>& row) { return row.param.name; });

TEST(CFStringTest, GetCStringNeedsRoomForTheZeroAndAsciiText) {
    CFStringRef utf8 =
        CFStringCreateWithCString(kCFAllocatorDefault, "caf\xc3\xa9", kCFStringEncodingUTF8);
    CFStringRef ascii =
        CFStringCreateWithCString(kCFAllocatorDefault, "abcd", kCFStringEncodingASCII);
    char buffer[8];
    // UTF-8 text is refused as ASCII even when there is room. After that, "abcd" needs 5 bytes and
    // fails with only 4.
    EXPECT_FALSE(CFStringGetCString(utf8, buffer, sizeof buffer, kCFStringEncodingASCII));
    EXPECT_FALSE(CFStringGetCString(ascii, buffer, 4, kCFStringEncodingASCII));
    EXPECT_TRUE(CFStringGetCString(ascii, buffer, 5, kCFStringEncodingASCII));
    EXPECT_STREQ(buffer, "abcd");
    CFRelease(utf8);
    CFRelease(ascii);
}

TEST(CFStringTest, CopyIsTheSameTextAndNeedsItsOwnRelease) {
    CFStringRef string =
        CFStringCreateWithCString(kCFAllocatorDefault, "Path", kCFStringEncodingASCII);
    // This count is taken after the original string is made, so the final count is one lower once
    // the original is released.
    const CFIndex before = CFLiveObjectCount();
    CFStringRef copy = CFStringCreateCopy(kCFAllocatorDefault, string);
    EXPECT_TRUE(CFEqual(copy, string));
    CFRelease(copy);
    // The copy retained the same object, so releasing the copy brings its count back to 1.
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(string);
    EXPECT_EQ(CFLiveObjectCount(), before - 1);
}

TEST(CFStringTest, ConstantStringsAreSharedEqualToCreatedOnesAndNeverCounted) {
    const CFIndex before = CFLiveObjectCount();
    CFStringRef constant = CFSTR("Hide");
    EXPECT_EQ(constant, CFSTR("Hide"));
    // Releasing a constant changes nothing that the live count sees, because constants are neither
    // counted nor freed.
    CFRelease(constant);
    EXPECT_EQ(CFLiveObjectCount(), before);
    CFStringRef created =
        CFStringCreateWithCString(kCFAllocatorDefault, "Hide", kCFStringEncodingASCII);
    // A counted string with the same text is equal to the constant and has the same hash, since
    // both hash their text.
    EXPECT_TRUE(CFEqual(created, constant));
    EXPECT_EQ(CFHash(created), CFHash(constant));
    EXPECT_EQ(CFGetTypeID(created), CFStringGetTypeID());
    CFRelease(created);
    EXPECT_EQ(CFLiveObjectCount(), before);
}
} // namespace
