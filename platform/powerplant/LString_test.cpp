/*
 * Checks number parsing, building and cutting at the 255-byte capacity, and reading items of a
 * string list resource.
 */
#include "platform/powerplant/LString.h"

#include "tools/resourcebuilder/ResourceFileWriter.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(LStringTest, NumberReadsItsDecimalText) {
    struct Row {
        const char* text;
        long number;
    } rows[] = {
        {"2005", 2005}, {"07", 7}, {"-12", -12}, {"+3", 3}, {"  42", 42},
        {"12ab", 12},   {"", 0},   {"abc", 0},   {"-", 0},  {"2147483647", 2147483647},
    };
    // Each text goes through LStr255 and then operator long; the last row checks that the largest
    // 32-bit value is read whole.
    for (const Row& row : rows)
        EXPECT_EQ(long(LStr255(row.text)), row.number) << row.text;
}

TEST(LStringTest, BuildsAppendsAndComparesWithinTheCapacity) {
    LStr255 text("DOWN:");
    text += LStr255(1536L);
    EXPECT_TRUE(text == "DOWN:1536");
    EXPECT_EQ(text.Length(), 9);

    Str255 pascal = {3, 'U', 'P', ':'};
    LStr255 fromPascal(pascal);
    fromPascal += ' ';
    fromPascal += "256";
    EXPECT_EQ(fromPascal.View(), "UP: 256");
    EXPECT_FALSE(fromPascal == text);

    LStr255 full(std::string(300, 'x').c_str()); // cut at 255 bytes
    EXPECT_EQ(full.Length(), 255);
    full += "more";
    EXPECT_EQ(full.Length(), 255);
    // Appending itself reads from its own buffer; with no room left, nothing is added.
    full += full; // appending itself stays within the capacity
    EXPECT_EQ(full.Length(), 255);

    // The copy has its own buffer, so changing it leaves text as it was.
    LStr255 copy = text;
    copy = "changed";
    EXPECT_TRUE(text == "DOWN:1536");
}

TEST(LStringTest, ReadsAnItemOfAStringList) {
    TempResourceFile file;
    ResourceFileWriter writer(file.Path());
    writer.AddStringList(129, {"2005", "12", "31"});
    writer.Close();
    file.OpenForReading();

    EXPECT_EQ(long(LStr255(129, 1)), 2005);
    EXPECT_EQ(LStr255(129, 3).View(), "31");
    // Item 4 lies past the end of the three-item list, and list 130 was never written; both give
    // an empty string.
    EXPECT_EQ(LStr255(129, 4).Length(), 0);
    EXPECT_EQ(LStr255(130, 1).Length(), 0);
}
