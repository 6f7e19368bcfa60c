#include "resourcebuilder/PictureData.h"

#include "carbon/PictureFormat.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

TEST(PictureDataTest, PicturesReadBackAsWritten) {
    const PictureContent rows[] = {
        {"Good", "▂▄▆_"},
        {"No modem", ""},
        {"", ""},
        {std::string(255, 'x'), std::string(255, 'y')},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParsePicture(PictureData(row.label, row.glyphs)), row) << row.label;
    EXPECT_EQ(PictureData("A", "_"), (std::vector<UInt8>{'K', 'P', 'I', 'C', 1, 'A', 1, '_'}));
}

TEST(PictureDataTest, TextsThatCannotBeReadBackAreRefused) {
    EXPECT_THROW(PictureData(std::string(256, 'x')), std::length_error);
    EXPECT_THROW(PictureData("ok", std::string(256, 'x')), std::length_error);
    EXPECT_THROW(PictureData("a\nb"), std::invalid_argument);
    EXPECT_THROW(PictureData("ok", "\x1b[2J"), std::invalid_argument);
}

} // namespace
