/*
 * Builds version-2 'PICT' data holding one 32-bit DirectBitsRect. PictureData writes the header,
 * frame, clip region and pixmap fields. AppendRows then writes each row either plain or
 * PackBits-packed by component plane, and the picture is padded, ended and given its leading size
 * word. ImagePictureData and MaskPictureData go through PictureOf, which turns each RGBA pixel
 * into 0x00RRGGBB with a lambda before calling PictureData.
 */
#include "tools/resourcebuilder/PictureData.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/carbon/PackBits.h"
#include "platform/carbon/PictureFormat.h"

#include <stdexcept>

namespace {

constexpr UInt32 kResolution72 = 0x00480000; // 72 dpi, as a 16.16 fixed-point number

// Writes a QuickDraw rectangle in top, left, bottom, right order, so every rectangle here starts
// at the origin.
void AppendRect(std::vector<UInt8>& bytes, int height, int width) {
    for (const int value : {0, 0, height, width})
        AppendBigEndian16(bytes, UInt16(value));
}

void AppendRows(std::vector<UInt8>& bytes, int width, int height, std::span<const UInt32> pixels) {
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<UInt8> planes(std::size_t(width) * 3);
    std::vector<UInt8> packed;
    for (int y = 0; y < height; ++y) {
        const std::span<const UInt32> row =
            pixels.subspan(std::size_t(y) * std::size_t(width), std::size_t(width));
        // A row of fewer than 8 bytes happens only at width 1 (4 bytes), and its pixels go out
        // whole, high byte included.
        if (rowBytes < 8) { // short rows are stored plain
            for (const UInt32 pixel : row)
                AppendBigEndian32(bytes, pixel);
            continue;
        }
        // Splits the row into red, green and blue planes of width bytes each; the high byte of
        // each pixel is dropped, matching cmpCount 3.
        for (std::size_t x = 0; x < row.size(); ++x) {
            planes[x] = UInt8(row[x] >> 16);
            planes[row.size() + x] = UInt8(row[x] >> 8);
            planes[2 * row.size() + x] = UInt8(row[x]);
        }
        // Cleared so that packed holds only this row's output.
        packed.clear();
        PackBits(planes, packed);
        // A row of more than 250 bytes takes a two-byte length: width 63 gives 252 bytes and a
        // two-byte length, width 62 gives 248 bytes and a one-byte length.
        if (rowBytes > 250)
            AppendBigEndian16(bytes, UInt16(packed.size()));
        else
            bytes.push_back(UInt8(packed.size()));
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
}

template <typename Pixel> std::vector<UInt8> PictureOf(const PngImage& inImage, Pixel inPixel) {
    std::vector<UInt32> pixels;
    pixels.reserve(inImage.rgba.size() / 4);
    // The i + 3 guard drops a trailing partial pixel; a buffer that is too short then fails the
    // pixel count check in PictureData.
    for (std::size_t i = 0; i + 3 < inImage.rgba.size(); i += 4)
        pixels.push_back(inPixel(&inImage.rgba[i]));
    return PictureData(inImage.width, inImage.height, pixels);
}

} // namespace

std::vector<UInt8> PictureData(int inWidth, int inHeight, std::span<const UInt32> inPixels) {
    if (inWidth < 1 || inHeight < 1 || inWidth > kMaxPictureSide || inHeight > kMaxPictureSide)
        throw std::invalid_argument("picture size out of range");
    if (inPixels.size() != std::size_t(inWidth) * std::size_t(inHeight))
        throw std::invalid_argument("pixel count does not match the picture size");
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, 0); // picSize, set at the end
    AppendRect(bytes, inHeight, inWidth);
    AppendBigEndian16(bytes, 0x0011); // version 2
    AppendBigEndian16(bytes, 0x02FF);
    AppendBigEndian16(bytes, 0x0C00); // extended version-2 header
    // -2 as the header version, then a reserved word, both resolutions, the source rectangle and a
    // reserved long.
    AppendBigEndian16(bytes, 0xFFFE);
    AppendBigEndian16(bytes, 0);
    AppendBigEndian32(bytes, kResolution72);
    AppendBigEndian32(bytes, kResolution72);
    AppendRect(bytes, inHeight, inWidth);
    AppendBigEndian32(bytes, 0);
    AppendBigEndian16(bytes, 0x0001); // clip region: the frame
    // Region size 10: the size word itself plus the 8-byte bounding rectangle.
    AppendBigEndian16(bytes, 10);
    AppendRect(bytes, inHeight, inWidth);

    AppendBigEndian16(bytes, 0x009A); // DirectBitsRect
    AppendBigEndian32(bytes, 0x000000FF);
    // The high bit marks a pixmap and the low bits are the unpacked row length at 4 bytes a pixel,
    // so a 128-pixel row gives 0x8200.
    AppendBigEndian16(bytes, UInt16(0x8000 | (inWidth * 4)));
    AppendRect(bytes, inHeight, inWidth);
    AppendBigEndian16(bytes, 0); // pmVersion
    AppendBigEndian16(bytes, 4); // packType: component planes
    AppendBigEndian32(bytes, 0); // packSize
    AppendBigEndian32(bytes, kResolution72);
    AppendBigEndian32(bytes, kResolution72);
    AppendBigEndian16(bytes, 16);         // pixelType: direct
    AppendBigEndian16(bytes, 32);         // pixelSize
    AppendBigEndian16(bytes, 3);          // cmpCount
    AppendBigEndian16(bytes, 8);          // cmpSize
    AppendBigEndian32(bytes, 0);          // planeBytes
    AppendBigEndian32(bytes, 0);          // pmTable
    AppendBigEndian32(bytes, 0);          // pmReserved
    AppendRect(bytes, inHeight, inWidth); // srcRect
    AppendRect(bytes, inHeight, inWidth); // dstRect
    AppendBigEndian16(bytes, 0);          // srcCopy
    AppendRows(bytes, inWidth, inHeight, inPixels);
    // Version-2 opcodes start on even offsets, so a pad byte goes in before the end opcode 0x00FF.
    if (bytes.size() % 2 != 0) bytes.push_back(0);
    AppendBigEndian16(bytes, 0x00FF);

    const auto size = UInt16(bytes.size()); // the low 16 bits, as the format keeps them
    // Overwrites the zero placeholder written first, big-endian.
    bytes[0] = UInt8(size >> 8);
    bytes[1] = UInt8(size);
    return bytes;
}

std::vector<UInt8> ImagePictureData(const PngImage& inImage) {
    return PictureOf(inImage, [](const UInt8* rgba) {
        // Alpha is dropped: {10, 20, 30, 255} becomes 0x0A141E.
        return (UInt32(rgba[0]) << 16) | (UInt32(rgba[1]) << 8) | rgba[2];
    });
}

std::vector<UInt8> MaskPictureData(const PngImage& inImage) {
    return PictureOf(inImage, [](const UInt8* rgba) {
        // Alpha 255 gives black, alpha 0 gives white, and alpha 128 gives 127, that is 0x7F7F7F.
        const UInt32 grey = 255u - rgba[3];
        return (grey << 16) | (grey << 8) | grey;
    });
}
