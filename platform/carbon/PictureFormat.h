#pragma once
// 'PICT' data in QuickDraw's version-2 picture format, resource form (no 512-byte file header),
// read as pure functions over bytes. Big-endian throughout:
//
//   picSize (2 bytes, not used)   picFrame (Rect: top, left, bottom, right)
//   0x0011 0x02FF                 version 2
//   0x0C00 and 24 bytes           header (version -1, or -2 with resolutions and source rect)
//   opcodes: 2 bytes each, then their data, padded to an even length
//   0x00FF                        end of picture
//
// Pixels come from DirectBitsRect (0x009A: 32-bit direct pixels, rows plain, packed one
// component plane after the other, or plain without the pad byte) and from BitsRect and
// PackBitsRect (0x0090, 0x0098: a pixel map of 1, 2, 4 or 8 bits an index into its colour
// table, or a 1-bit bit map). Rows of 8 bytes or more are packed with PackBits (except under
// BitsRect and without the pad byte), each behind its packed length (one byte, two when a row
// has more than 250 bytes). The clip region (0x0001) limits the pixels drawn after it to its
// bounding rectangle. Opcodes that change no pixels are skipped by their lengths: no-ops, pen,
// text and colour state, the origin, comments and the header. Any other opcode makes the
// picture damaged, as do data that end early, sizes out of range, rows that unpack to another
// length and transfer modes other than copying.

#include "platform/carbon/CarbonTypes.h"

#include <span>

// The largest width or height of a picture's frame and of its pixel maps.
constexpr int kMaxPictureSide = 2048;

// One opcode's pixel map as it is read: srcRect of the map, to be drawn into dstRect, and only
// inside clip.
struct PictureBits {
    Rect bounds;  // the pixel map's rectangle
    Rect srcRect; // inside bounds
    Rect dstRect; // in the picture's coordinates, those of its frame
    Rect clip;    // in the same coordinates; as wide as coordinates go until a clip region
};

// Receives a picture as it is read.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // The picture's frame, before anything else.
    virtual void Frame(const Rect& frame) = 0;
    // A pixel map begins; false refuses the picture.
    virtual bool BeginBits(const PictureBits& bits) = 0;
    // Row y of the map that began last, 0 its top row: the bounds' width of pixels 0x00RRGGBB,
    // valid during the call.
    virtual void Row(int y, std::span<const UInt32> pixels) = 0;
};

enum class PictureRows {
    kChecked, // read and checked, but not handed out
    kDecoded, // handed to the sink one at a time, top first, after the map they belong to
};

// Reads the picture's opcodes in order, handing the frame and then each pixel map to sink as
// it is met, with its rows when they are decoded; only one row is held at a time. False when
// the bytes are not a whole, well-formed picture or the sink refused it; the sink may have
// been given a part of the picture by then, so a caller that wants all or nothing reads it
// with kChecked first.
bool ReadPicture(std::span<const UInt8> bytes, PictureSink& sink, PictureRows rows);
