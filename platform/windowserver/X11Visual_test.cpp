/*
 * Checks ChooseVisual against a table of offered visuals and root ids, and TakesNativePixels
 * against several pixel layouts. Each row names its visuals by id, and an expected id of 0 stands
 * for no visual chosen.
 */
#include "platform/windowserver/X11Visual.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills in only the fields the tested code reads; the masks default to 0, as for the palette
// visual.
X11Visual Visual(xcb_visualid_t id, uint8_t depth, uint8_t visualClass, uint32_t red = 0,
                 uint32_t green = 0, uint32_t blue = 0) {
    X11Visual visual;
    visual.type.visual_id = id;
    visual.type._class = visualClass;
    visual.type.red_mask = red;
    visual.type.green_mask = green;
    visual.type.blue_mask = blue;
    visual.depth = depth;
    return visual;
}

constexpr uint8_t kTrue = XCB_VISUAL_CLASS_TRUE_COLOR;
constexpr uint8_t kPseudo = XCB_VISUAL_CLASS_PSEUDO_COLOR;
constexpr uint8_t kDirect = XCB_VISUAL_CLASS_DIRECT_COLOR;
const X11Visual kRgb24 = Visual(1, 24, kTrue, 0xFF0000, 0xFF00, 0xFF);
const X11Visual kArgb32 = Visual(2, 32, kTrue, 0xFF0000, 0xFF00, 0xFF);
const X11Visual kRgb565 = Visual(3, 16, kTrue, 0xF800, 0x7E0, 0x1F);
const X11Visual kRgb332 = Visual(4, 8, kTrue, 0xE0, 0x1C, 0x3);
const X11Visual kPalette = Visual(5, 8, kPseudo);
// DirectColor with TrueColor's masks, which the choice must still skip.
const X11Visual kDirect24 = Visual(6, 24, kDirect, 0xFF0000, 0xFF00, 0xFF);

struct ChoiceRow {
    const char* name;
    std::vector<X11Visual> offered;
    xcb_visualid_t root;
    xcb_visualid_t chosen; // 0: none
};

class VisualChoice : public testing::TestWithParam<ChoiceRow> {};

TEST_P(VisualChoice, PrefersDeepTrueColor) {
    const ChoiceRow& row = GetParam();
    const std::optional<X11Visual> chosen = ChooseVisual(row.offered, row.root);
    // An empty result compares as id 0.
    EXPECT_EQ(chosen ? chosen->type.visual_id : 0u, row.chosen);
}

// In root_16_with_32 the DirectColor visual is skipped, so the 32-bit one (2) is chosen;
// only_shallow picks the 16-bit visual (3) over the 8-bit ones; each row's name becomes its test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Rows, VisualChoice,
    testing::Values(
        // The root's own where it is 24 or 32 bits deep.
        ChoiceRow{"root_24", {kArgb32, kRgb24}, 1, 1},
        ChoiceRow{"root_32", {kRgb24, kArgb32}, 2, 2},
        // A 16- or 8-bit root: 24 bits before 32, where the server has them.
        ChoiceRow{"root_16_with_both", {kRgb565, kArgb32, kRgb24}, 3, 1},
        ChoiceRow{"root_16_with_32", {kRgb565, kDirect24, kArgb32}, 3, 2},
        // Else the deepest TrueColor, whose pixels are converted.
        ChoiceRow{"only_shallow", {kPalette, kRgb332, kRgb565}, 5, 3},
        ChoiceRow{"palette_and_332", {kPalette, kRgb332}, 5, 4},
        // Nothing without TrueColor.
        ChoiceRow{"only_palette", {kPalette, kDirect24}, 5, 0},
        ChoiceRow{"nothing", {}, 1, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(VisualPixels, OnlyXrgbWordsInThisMachinesOrderGoOutAsTheyStand) {
    // lsb is the byte order that matches this machine, so only rows with it and 32 bits a pixel
    // can pass.
    const bool lsb = std::endian::native == std::endian::little;
    EXPECT_TRUE(TakesNativePixels(kRgb24, 32, lsb));
    EXPECT_TRUE(TakesNativePixels(kArgb32, 32, lsb));
    EXPECT_FALSE(TakesNativePixels(kRgb24, 24, lsb)); // packed three bytes a pixel
    EXPECT_FALSE(TakesNativePixels(kRgb24, 32, !lsb));
    // xBGR masks: the words would show red and blue swapped.
    EXPECT_FALSE(TakesNativePixels(Visual(7, 24, kTrue, 0xFF, 0xFF00, 0xFF0000), 32, lsb));
    EXPECT_FALSE(TakesNativePixels(kRgb565, 16, lsb));
}

} // namespace
