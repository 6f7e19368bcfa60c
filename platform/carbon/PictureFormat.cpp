#include "platform/carbon/PictureFormat.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/carbon/PackBits.h"
#include "platform/carbon/RectSize.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr UInt16 kOpClip = 0x0001;
constexpr UInt16 kOpVersion = 0x0011;
constexpr UInt16 kOpBitsRect = 0x0090;
constexpr UInt16 kOpPackBitsRect = 0x0098;
constexpr UInt16 kOpDirectBitsRect = 0x009A;
constexpr UInt16 kOpLongComment = 0x00A1;
constexpr UInt16 kOpEndPicture = 0x00FF;
constexpr UInt16 kOpHeader = 0x0C00;
constexpr UInt16 kVersion2 = 0x02FF;

// Opcodes that change no pixels and carry data of a fixed length.
struct FixedLength {
    UInt16 opcode;
    UInt8 length;
};
constexpr FixedLength kFixedLengths[] = {
    {0x0000, 0}, // NOP
    {0x0002, 8}, // BkPat
    {0x0003, 2}, // TxFont
    {0x0004, 1}, // TxFace
    {0x0005, 2}, // TxMode
    {0x0006, 4}, // SpExtra
    {0x0007, 4}, // PnSize
    {0x0008, 2}, // PnMode
    {0x0009, 8}, // PnPat
    {0x000A, 8}, // FillPat
    {0x000B, 4}, // OvSize
    {0x000C, 4}, // Origin
    {0x000D, 2}, // TxSize
    {0x000E, 4}, // FgColor
    {0x000F, 4}, // BkColor
    {0x0010, 8}, // TxRatio
    {0x0015, 2}, // PnLocHFrac
    {0x0016, 2}, // ChExtra
    {0x0017, 0}, // reserved
    {0x0018, 0}, // reserved
    {0x0019, 0}, // reserved
    {0x001A, 6}, // RGBFgCol
    {0x001B, 6}, // RGBBkCol
    {0x001C, 0}, // HiliteMode
    {0x001D, 6}, // HiliteColor
    {0x001E, 0}, // DefHilite
    {0x001F, 6}, // OpColor
    {0x00A0, 2}, // ShortComment
    {kOpHeader, 24},
};

constexpr UInt16 kModeSrcCopy = 0;
constexpr UInt16 kModeDither = 64; // srcCopy with dithering: the same on 32 bits
constexpr UInt16 kPixelTypeIndexed = 0;
constexpr UInt16 kPixelTypeDirect = 16;
constexpr UInt16 kPackNone = 1;
constexpr UInt16 kPackNoPad = 2;
constexpr UInt16 kPackComponents = 4;
// The clip before any clip region: nothing is cut.
constexpr Rect kWideOpen{-32768, -32768, 32767, 32767};

// Reads big-endian fields; a read past the end fails the reader for good and gives zeros.
class Reader {
public:
    explicit Reader(std::span<const UInt8> bytes) : mBytes(bytes) {}

    bool Failed() const { return mFailed; }
    void Fail() { mFailed = true; }
    std::size_t Remaining() const { return mBytes.size() - mOffset; }

    std::span<const UInt8> Take(std::size_t count) {
        if (mFailed || Remaining() < count) {
            mFailed = true;
            return {};
        }
        const std::span<const UInt8> taken = mBytes.subspan(mOffset, count);
        mOffset += count;
        return taken;
    }
    void Skip(std::size_t count) { Take(count); }
    UInt8 Byte() {
        const auto taken = Take(1);
        return taken.empty() ? 0 : taken[0];
    }
    UInt16 Word() {
        const auto taken = Take(2);
        return taken.empty() ? 0 : ReadBigEndian16(taken, 0);
    }
    Rect ReadRect() {
        Rect rect;
        rect.top = SInt16(Word());
        rect.left = SInt16(Word());
        rect.bottom = SInt16(Word());
        rect.right = SInt16(Word());
        return rect;
    }
    // Opcodes start on even offsets.
    void AlignToWord() {
        if (mOffset % 2 != 0) Skip(1);
    }

private:
    std::span<const UInt8> mBytes;
    std::size_t mOffset = 0;
    bool mFailed = false;
};

bool IsSizable(const Rect& rect) {
    return RectWidth(rect) > 0 && RectHeight(rect) > 0 && RectWidth(rect) <= kMaxPictureSide &&
           RectHeight(rect) <= kMaxPictureSide;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
           inner.right <= outer.right;
}

// The fields of a pixel map (or bit map) that decoding needs.
struct MapHeader {
    bool isPixMap = false;
    std::size_t rowBytes = 0;
    Rect bounds;
    UInt16 packType = 0;
    UInt16 pixelType = 0;
    UInt16 pixelSize = 1;
    UInt16 cmpCount = 1;
    UInt16 cmpSize = 1;
};

MapHeader ReadMapHeader(Reader& reader) {
    MapHeader map;
    const UInt16 rowBytes = reader.Word();
    map.isPixMap = (rowBytes & 0x8000) != 0;
    map.rowBytes = rowBytes & 0x3FFF; // the top two bits are flags
    map.bounds = reader.ReadRect();
    if (!map.isPixMap) return map;
    reader.Skip(2); // pmVersion
    map.packType = reader.Word();
    reader.Skip(12); // packSize, hRes, vRes
    map.pixelType = reader.Word();
    map.pixelSize = reader.Word();
    map.cmpCount = reader.Word();
    map.cmpSize = reader.Word();
    reader.Skip(12); // planeBytes, pmTable, pmReserved
    return map;
}

// An indexed map's colours: 0x00RRGGBB by pixel value; values the table leaves out are black.
using Palette = std::array<UInt32, 256>;

bool ReadColorTable(Reader& reader, Palette& palette) {
    reader.Skip(4);                                         // ctSeed
    const bool deviceTable = (reader.Word() & 0x8000) != 0; // entries by position
    const UInt16 lastEntry = reader.Word();
    if (lastEntry > 255) return false;
    palette.fill(0);
    for (std::size_t i = 0; i <= lastEntry; ++i) {
        const UInt16 value = reader.Word();
        const auto red = UInt32(reader.Word() >> 8);
        const auto green = UInt32(reader.Word() >> 8);
        const auto blue = UInt32(reader.Word() >> 8);
        const std::size_t index = deviceTable ? i : value;
        if (index < palette.size()) palette[index] = (red << 16) | (green << 8) | blue;
    }
    return !reader.Failed();
}

// Reads the map's rows of rowLength bytes each, packed behind their lengths or plain, and,
// when they are decoded, hands each to putRow.
template <typename PutRow>
bool ReadRows(Reader& reader, const MapHeader& map, bool packed, std::size_t rowLength,
              PictureRows rows, PutRow putRow) {
    const int height = RectHeight(map.bounds);
    const std::size_t lengthSize = map.rowBytes > 250 ? 2 : 1;
    // The least a row can take, so that a short picture is refused before anything is made.
    const std::size_t leastRow = packed ? lengthSize + 2 * ((rowLength + 127) / 128) : rowLength;
    if (reader.Remaining() / leastRow < std::size_t(height)) return false;
    const bool decoded = rows == PictureRows::kDecoded;
    std::vector<UInt8> row(decoded ? rowLength : 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t length = !packed           ? rowLength
                                   : lengthSize == 2 ? reader.Word()
                                                     : reader.Byte();
        const auto bytes = reader.Take(length);
        if (reader.Failed()) return false;
        if (!packed && decoded) {
            putRow(y, bytes.data());
        } else if (packed) {
            if (!(decoded ? UnpackBits(bytes, row) : UnpacksTo(bytes, rowLength))) return false;
            if (decoded) putRow(y, row.data());
        }
    }
    return true;
}

// Pixels from a row of red, green and blue planes.
void ComposePlanes(const UInt8* __restrict planes, std::size_t width, UInt32* __restrict out) {
    const UInt8* red = planes;
    const UInt8* green = planes + width;
    const UInt8* blue = planes + 2 * width;
    for (std::size_t x = 0; x < width; ++x)
        out[x] = (UInt32(red[x]) << 16) | (UInt32(green[x]) << 8) | blue[x];
}

// Pixels from a row of stride bytes each, red, green and blue from the first.
void ComposePixels(const UInt8* row, std::size_t stride, std::span<UInt32> out) {
    for (std::size_t x = 0; x < out.size(); ++x, row += stride)
        out[x] = (UInt32(row[0]) << 16) | (UInt32(row[1]) << 8) | row[2];
}

// A pixel map's rows go to the sink through one row of pixels.
struct RowOut {
    PictureSink& sink;
    std::vector<UInt32> pixels;
    void Put(int y) { sink.Row(y, pixels); }
};

bool ReadDirectPixels(Reader& reader, const MapHeader& map, PictureRows rows, RowOut& out) {
    const auto width = std::size_t(RectWidth(map.bounds));
    if (map.pixelType != kPixelTypeDirect || map.pixelSize != 32 || map.cmpSize != 8 ||
        (map.cmpCount != 3 && map.cmpCount != 4) || map.rowBytes < 4 * width)
        return false;
    if (map.rowBytes < 8 || map.packType == kPackNone) {
        // The unused byte, then red, green and blue.
        return ReadRows(reader, map, false, map.rowBytes, rows, [&](int y, const UInt8* row) {
            ComposePixels(row + 1, 4, out.pixels);
            out.Put(y);
        });
    }
    if (map.packType == kPackNoPad) {
        // Each of the row's pixels as red, green and blue; rows have no lengths.
        return ReadRows(reader, map, false, 3 * (map.rowBytes / 4), rows,
                        [&](int y, const UInt8* row) {
                            ComposePixels(row, 3, out.pixels);
                            out.Put(y);
                        });
    }
    if (map.packType != kPackComponents) return false;
    // Planes of red, green and blue, after one of alpha when there are four components.
    const std::size_t first = map.cmpCount == 4 ? width : 0;
    return ReadRows(reader, map, true, map.cmpCount * width, rows, [&](int y, const UInt8* row) {
        ComposePlanes(row + first, width, out.pixels.data());
        out.Put(y);
    });
}

bool ReadIndexedPixels(Reader& reader, const MapHeader& map, const Palette& palette, bool packed,
                       PictureRows rows, RowOut& out) {
    const std::size_t depth = map.pixelSize;
    const auto width = std::size_t(RectWidth(map.bounds));
    if (map.rowBytes < (width * depth + 7) / 8) return false;
    const unsigned valueMask = (1u << depth) - 1;
    return ReadRows(reader, map, packed && map.rowBytes >= 8, map.rowBytes, rows,
                    [&](int y, const UInt8* row) {
                        for (std::size_t x = 0; x < width; ++x) {
                            const std::size_t bit = x * depth;
                            const unsigned shift = unsigned(8 - depth - bit % 8);
                            out.pixels[x] = palette[(row[bit / 8] >> shift) & valueMask];
                        }
                        out.Put(y);
                    });
}

// The data of BitsRect, PackBitsRect or DirectBitsRect, drawn inside clip; false when it is
// damaged or the sink refuses it.
bool ReadBits(Reader& reader, UInt16 opcode, const Rect& clip, PictureSink& sink,
              PictureRows rows) {
    if (opcode == kOpDirectBitsRect) reader.Skip(4); // baseAddr
    const MapHeader map = ReadMapHeader(reader);
    Palette palette{};
    const bool direct = opcode == kOpDirectBitsRect;
    if (direct != (map.isPixMap && map.pixelType == kPixelTypeDirect)) return false;
    if (!direct && map.isPixMap) {
        constexpr UInt16 kDepths[] = {1, 2, 4, 8};
        if (map.pixelType != kPixelTypeIndexed ||
            std::ranges::find(kDepths, map.pixelSize) == std::end(kDepths))
            return false;
        if (!ReadColorTable(reader, palette)) return false;
    } else if (!map.isPixMap) {
        palette[0] = 0xFFFFFF; // a bit map: 0 white, 1 black
    }
    PictureBits bits;
    bits.bounds = map.bounds;
    bits.srcRect = reader.ReadRect();
    bits.dstRect = reader.ReadRect();
    bits.clip = clip;
    const UInt16 mode = reader.Word();
    if (reader.Failed() || !IsSizable(map.bounds) || !IsSizable(bits.srcRect) ||
        !Contains(map.bounds, bits.srcRect) || RectWidth(bits.dstRect) <= 0 ||
        RectHeight(bits.dstRect) <= 0 || (mode != kModeSrcCopy && mode != kModeDither))
        return false;
    if (!sink.BeginBits(bits)) return false;
    RowOut out{sink, std::vector<UInt32>(std::size_t(RectWidth(map.bounds)))};
    const bool read =
        direct ? ReadDirectPixels(reader, map, rows, out)
               : ReadIndexedPixels(reader, map, palette, opcode == kOpPackBitsRect, rows, out);
    reader.AlignToWord();
    return read && !reader.Failed();
}

// The bounding rectangle of a clip region: its size (counting its own two bytes), the
// rectangle and, for a region that is not that rectangle, the data of its shape, which is
// passed by: a region of another shape clips to its bounding box.
bool ReadClip(Reader& reader, Rect& clip) {
    const UInt16 regionSize = reader.Word();
    if (regionSize < 10) return false;
    clip = reader.ReadRect();
    reader.Skip(regionSize - 10u);
    return !reader.Failed();
}

// Skips the data of an opcode that changes no pixels; false for any other opcode.
bool SkipOpcode(Reader& reader, UInt16 opcode) {
    for (const FixedLength& fixed : kFixedLengths) {
        if (fixed.opcode == opcode) {
            reader.Skip(fixed.length);
            return true;
        }
    }
    if (opcode == kOpLongComment) {
        reader.Skip(2); // kind
        reader.Skip(reader.Word());
        return true;
    }
    return false;
}

} // namespace

bool ReadPicture(std::span<const UInt8> bytes, PictureSink& sink, PictureRows rows) {
    Reader reader(bytes);
    reader.Skip(2); // picSize: only the low 16 bits of the size, so of no use
    const Rect frame = reader.ReadRect();
    if (reader.Word() != kOpVersion || reader.Word() != kVersion2 || reader.Failed() ||
        !IsSizable(frame))
        return false;
    sink.Frame(frame);
    Rect clip = kWideOpen;
    for (;;) {
        const UInt16 opcode = reader.Word();
        if (reader.Failed()) return false;
        if (opcode == kOpEndPicture) return true;
        if (opcode == kOpBitsRect || opcode == kOpPackBitsRect || opcode == kOpDirectBitsRect) {
            if (!ReadBits(reader, opcode, clip, sink, rows)) return false;
            continue;
        }
        if (opcode == kOpClip ? !ReadClip(reader, clip) : !SkipOpcode(reader, opcode)) return false;
        reader.AlignToWord();
    }
}
