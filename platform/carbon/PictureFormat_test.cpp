#include "carbon/PictureFormat.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<UInt8> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PictureFormatTest, ParsesWholePicturesAndRefusesDamagedOnes) {
    const struct {
        const char* rule;
        std::string bytes;
        std::optional<PictureContent> content;
    } rows[] = {
        {"label and glyphs", std::string("KPIC\x04Good\x0a") + "▂▄▆_",
         PictureContent{"Good", "▂▄▆_"}},
        {"label alone", std::string("KPIC\x08No modem\x00", 14), PictureContent{"No modem", ""}},
        {"both empty", std::string("KPIC\x00\x00", 6), PictureContent{}},
        {"nothing", "", std::nullopt},
        {"magic only", "KPIC", std::nullopt},
        {"other magic", std::string("PICT\x00\x00", 6), std::nullopt},
        {"label cut short", "KPIC\x05Good", std::nullopt},
        {"glyph length missing", "KPIC\x04Good", std::nullopt},
        {"glyphs cut short", "KPIC\x04Good\x02_", std::nullopt},
        {"bytes after the end", std::string("KPIC\x00\x00x", 7), std::nullopt},
        {"control character", std::string("KPIC\x02\x1b[\x00", 8), std::nullopt},
        {"delete character", std::string("KPIC\x00\x01\x7f", 7), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParsePicture(Bytes(row.bytes)), row.content) << row.rule;
}

TEST(PictureFormatTest, TextJoinsLabelAndGlyphsWithOneBlank) {
    EXPECT_EQ(PictureText({"Good", "▂▄▆_"}), "Good ▂▄▆_");
    EXPECT_EQ(PictureText({"No modem", ""}), "No modem");
    EXPECT_EQ(PictureText({"", "____"}), "____");
}

} // namespace
