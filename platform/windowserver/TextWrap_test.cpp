#include "platform/windowserver/TextWrap.h"

#include <gtest/gtest.h>

namespace {

struct WrapRow {
    const char* text;
    int columns;
    std::vector<std::string> lines;
};

void PrintTo(const WrapRow& row, std::ostream* out) {
    *out << testing::PrintToString(std::string(row.text)) << " at " << row.columns;
}

class TextWrapRows : public testing::TestWithParam<WrapRow> {};

TEST_P(TextWrapRows, BreakAsAPaneShowsThem) {
    EXPECT_EQ(WrapText(GetParam().text, GetParam().columns), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextWrapRows,
    testing::Values(
        // Between words, the blanks at the break dropped; a word that just fits stays.
        WrapRow{"Shows the link status", 10, {"Shows the", "link", "status"}},
        WrapRow{"one two", 7, {"one two"}}, WrapRow{"one  two   three", 8, {"one  two", "three"}},
        // Hard breaks: \r, \n, and \r\n as one; empty paragraphs are empty lines.
        WrapRow{"Kolvex 1.0\rShows it", 40, {"Kolvex 1.0", "Shows it"}},
        WrapRow{"a\nb\r\nc\r\rd", 40, {"a", "b", "c", "", "d"}}, WrapRow{"\rx", 40, {"", "x"}},
        // Indentation stays, trailing blanks go; no text is no line.
        WrapRow{"  indented text", 40, {"  indented text"}}, WrapRow{"end   ", 40, {"end"}},
        WrapRow{"", 40, {}},
        // A word wider than a line is cut; what is left goes on with the next words.
        WrapRow{"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
        WrapRow{"ab cdefgh", 4, {"ab", "cdef", "gh"}},
        // However narrow, every byte shows.
        WrapRow{"abc", 0, {"a", "b", "c"}}));

TEST(TextWrap, MeasuresWithTheGivenMeasure) {
    // Two units a byte, as a screen with wider glyphs would count.
    const TextMeasure doubleWidth = [](std::string_view text) { return 2 * int(text.size()); };
    EXPECT_EQ(WrapText("ab cd ef", 10, doubleWidth), (std::vector<std::string>{"ab cd", "ef"}));
}

} // namespace
