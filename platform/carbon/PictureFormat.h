#pragma once
// 'PICT' data in QuickDraw's version-2 picture format, resource form (no 512-byte file header),
// decoded as pure functions over bytes. Big-endian throughout:
//
//   picSize (2 bytes, not used)   picFrame (Rect: top, left, bottom, right)
//   0x0011 0x02FF                 version 2
//   0x0C00 and 24 bytes           header (version -1, or -2 with resolutions and source rect)
//   opcodes: 2 bytes each, then their data, padded to an even length
//   0x00FF                        end of picture
//
// Pixels come from DirectBitsRect (0x009A: 32-bit direct pixels, rows plain or packed one
// component plane after the other) and from BitsRect and PackBitsRect (0x0090, 0x0098: a pixel
// map of 1, 2, 4 or 8 bits an index into its colour table, or a 1-bit bit map). Rows of 8 bytes
// or more are packed with PackBits (except under BitsRect), each behind its packed length (one
// byte, two when a row has more than 250 bytes). Opcodes that change no pixels are skipped by
// their lengths: no-ops, the clip region, pen, text and colour state, the origin, comments and
// the header. Any other opcode makes the picture damaged, as do data that end early, sizes out
// of range, rows that unpack to another length and transfer modes other than copying.

#include "platform/carbon/CarbonTypes.h"

#include <optional>
#include <span>
#include <vector>

// The largest width or height of a picture's frame and of its pixel maps.
constexpr int kMaxPictureSide = 2048;

// One opcode's pixels: srcRect of the map, to be drawn into dstRect.
struct PictureBits {
    Rect bounds;  // the pixel map's rectangle
    Rect srcRect; // inside bounds
    Rect dstRect; // in the picture's coordinates, those of its frame
    // 0x00RRGGBB, bounds' width times height, rows top first.
    std::vector<UInt32> pixels;
};

struct DecodedPicture {
    Rect frame;
    std::vector<PictureBits> bits; // in drawing order
};

// The picture's pixels, or nullopt when the bytes are not a whole, well-formed picture.
std::optional<DecodedPicture> DecodePicture(std::span<const UInt8> bytes);
