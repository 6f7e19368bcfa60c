/*
 * Checks the stream's big-endian reads, and that a read past the end throws and leaves the marker
 * where it was.
 */
#include "platform/powerplant/LStream.h"

#include "platform/powerplant/LException.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LStreamTest, ReadsBigEndianFields) {
    // Laid out as 12 34 for the UInt16, FF FE for SInt16 -2, 80 00 00 01 for the SInt32, 01 for
    // true, 00 02 00 03 00 04 00 05 for top, left, bottom, right, then length 2 and the text.
    const std::vector<UInt8> bytes = {0x12, 0x34, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x01, 0x01, 0x00,
                                      0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x02, 'O',  'K'};
    auto stream = MakeStream(bytes);
    UInt16 u16 = 0;
    SInt16 s16 = 0;
    SInt32 s32 = 0;
    bool flag = false;
    Rect rect;
    Str255 text;
    *stream >> u16 >> s16 >> s32 >> flag >> rect;
    stream->ReadPString(text);

    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(s32, SInt32(0x80000001));
    EXPECT_TRUE(flag);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(PascalStringView(text), "OK");
    EXPECT_TRUE(stream->AtEnd());
}

TEST(LStreamTest, ReadPastTheEndThrowsAndKeepsTheMarker) {
    const std::vector<UInt8> bytes = {0x00, 0x01, 0x05, 'a', 'b'};
    auto stream = MakeStream(bytes);
    SInt32 number = 0;
    Str255 text;

    // From offset 2 three bytes remain: the SInt32 needs four, and the string's length byte 05
    // asks for five.
    stream->SetMarker(2);
    EXPECT_THROW(*stream >> number, LException); // three bytes left
    EXPECT_EQ(stream->GetMarker(), 2);
    try {
        stream->ReadPString(text); // says 5 bytes, holds 2
        ADD_FAILURE() << "read a cut text";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), eofErr);
    }
    EXPECT_EQ(stream->GetMarker(), 2);
    EXPECT_THROW(stream->SetMarker(6), LException);
}
