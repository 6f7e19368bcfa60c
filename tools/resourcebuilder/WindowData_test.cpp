/*
 * Feeds WindowData's bytes to LWindow's stream constructor and checks that it reads them back as
 * the same title, frame and attributes.
 */
#include "tools/resourcebuilder/WindowData.h"

#include "platform/powerplant/LStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

TEST(WindowDataTest, EncodesWhatTheWindowsStreamConstructorReads) {
    const SWindowInfo info{"Status", Rect{32, 16, 192, 336}, windAttr_CloseBox};
    const auto bytes = WindowData(info);
    Handle data = NewHandle(Size(bytes.size()));
    std::memcpy(*data, bytes.data(), bytes.size());
    LHandleStream stream(data);

    LWindow window(&stream);
    // AtEnd shows that the constructor read exactly the bytes written.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(window.GetTitle(), "Status");
    EXPECT_EQ(window.GetGlobalFrame().right, 336);
    SDimension16 size;
    window.GetFrameSize(size);
    // Rect{32, 16, 192, 336} is top, left, bottom, right, so the width is 336 - 16 = 320 and the
    // height 192 - 32 = 160.
    EXPECT_EQ(size.width, 320);
    EXPECT_EQ(size.height, 160);
    EXPECT_TRUE(window.HasAttribute(windAttr_CloseBox));
    EXPECT_FALSE(window.HasAttribute(windAttr_ShowNew));
    EXPECT_FALSE(window.IsVisible());

    EXPECT_THROW(WindowData(SWindowInfo{std::string(256, 'x'), Rect{}, 0}), std::length_error);
}

} // namespace
