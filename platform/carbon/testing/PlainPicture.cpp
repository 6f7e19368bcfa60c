/*
 * Builds picture bytes by appending big-endian fields. PictureStart writes the size, frame,
 * version and header, and PlainPictureBytes follows that with one opcode carrying an unpacked
 * 32-bit pixel map, then a closing word. NewPictureHandle copies any such bytes into a Memory
 * Manager handle.
 */
#include "platform/carbon/testing/PlainPicture.h"

#include "platform/carbon/ByteOrder.h"

#include <cstring>

void AppendPictureRect(std::vector<UInt8>& bytes, int width, int height) {
    for (const int value : {0, 0, height, width})
        AppendBigEndian16(bytes, UInt16(value));
}

std::vector<UInt8> PictureStart(int width, int height) {
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, 0); // picSize
    AppendPictureRect(bytes, width, height);
    for (const unsigned word : {0x0011u, 0x02FFu, 0x0C00u, 0xFFFFu, 0xFFFFu})
        AppendBigEndian16(bytes, UInt16(word));
    bytes.insert(bytes.end(), 20, 0); // the rest of the header
    return bytes;
}

std::vector<UInt8> PlainPictureBytes(int width, int height, const std::vector<UInt32>& pixels) {
    std::vector<UInt8> bytes = PictureStart(width, height);
    AppendBigEndian16(bytes, 0x009A);
    AppendBigEndian32(bytes, 0x000000FF);
    // 4 bytes a pixel times width, with the top bit set; width 10 gives 0x8000 | 40 = 0x8028.
    AppendBigEndian16(bytes, UInt16(0x8000 | (4 * width)));
    AppendPictureRect(bytes, width, height);
    for (const unsigned word : {0u, 1u}) // pmVersion, packType: plain rows
        AppendBigEndian16(bytes, UInt16(word));
    bytes.insert(bytes.end(), 12, 0); // packSize, hRes, vRes
    for (const unsigned word : {16u, 32u, 3u, 8u})
        AppendBigEndian16(bytes, UInt16(word));
    bytes.insert(bytes.end(), 12, 0); // planeBytes, pmTable, pmReserved
    // Two rectangles, both the whole frame, come before the transfer mode.
    AppendPictureRect(bytes, width, height);
    AppendPictureRect(bytes, width, height);
    AppendBigEndian16(bytes, 0); // srcCopy
    // The caller gives width * height pixels; each becomes 4 big-endian bytes, rows top first.
    for (const UInt32 pixel : pixels)
        AppendBigEndian32(bytes, pixel);
    AppendBigEndian16(bytes, 0x00FF);
    return bytes;
}

PicHandle NewPictureHandle(const std::vector<UInt8>& bytes) {
    Handle handle = NewHandle(Size(bytes.size()));
    // The handle is exactly as large as the vector.
    std::memcpy(*handle, bytes.data(), bytes.size());
    return reinterpret_cast<PicHandle>(handle);
}
