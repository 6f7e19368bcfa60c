#include "platform/windowserver/X11Resolution.h"
#include "platform/windowserver/X11Window.h"

#include <gtest/gtest.h>

namespace {

TEST(X11Resolution, XftDpiGivesTheScale) {
    EXPECT_EQ(ScaleForXftDpi(std::nullopt), 1);
    EXPECT_EQ(ScaleForXftDpi("96"), 1);
    EXPECT_EQ(ScaleForXftDpi("192"), 2);
    EXPECT_EQ(ScaleForXftDpi("144.0"), 1.5);
    EXPECT_EQ(ScaleForXftDpi("48"), 0.5);
    EXPECT_EQ(ScaleForXftDpi("384"), 4);
    // What is no resolution a desktop uses leaves the usual one.
    for (const char* damaged : {"", "abc", "120dpi", "-96", "0", "47", "385", "1e9", "nan"})
        EXPECT_EQ(ScaleForXftDpi(damaged), 1) << '"' << damaged << '"';
}

TEST(X11Placement, AWindowStaysWithinTheScreen) {
    const struct {
        int left, top, width, height;
        SInt16 x, y;
    } kRows[] = {
        {32, 48, 200, 100, 32, 48},   // fits where it is asked for
        {200, 150, 200, 150, 120, 90}, // moved up and left just enough
        {32, 48, 576, 216, 0, 24},     // wider than the screen: at its left edge
        {80, 60, 400, 300, 0, 0},      // larger than the screen: at its top left
        {-40, -10, 100, 100, 0, 0},    // never above or left of it
    };
    for (const auto& row : kRows) {
        const Point at = PlaceOnScreen(row.left, row.top, row.width, row.height, 320, 240);
        EXPECT_EQ(at.h, row.x) << row.left << "," << row.top << " " << row.width << "x"
                               << row.height;
        EXPECT_EQ(at.v, row.y) << row.left << "," << row.top << " " << row.width << "x"
                               << row.height;
    }
}

} // namespace
