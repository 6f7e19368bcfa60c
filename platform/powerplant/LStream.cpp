/*
 * Reads big-endian numbers, rectangles and length-prefixed strings from a byte span that a
 * subclass supplies through GetBytes, moving a single marker forward. Every typed read goes
 * through ReadBlock, which checks the count against the bytes left before copying, so a failed
 * read throws eofErr and the marker stays put. LHandleStream supplies the bytes of a handle and
 * disposes of that handle when destroyed.
 */
#include "platform/powerplant/LStream.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/powerplant/LException.h"

#include <cstring>

void LStream::SetMarker(SInt32 inOffset) {
    if (inOffset < 0 || inOffset > GetLength()) LException::Throw(paramErr);
    mMarker = inOffset;
}

void LStream::ReadBlock(void* outBuffer, SInt32 inCount) {
    const std::span<const UInt8> bytes = GetBytes();
    // The bound is size minus marker, so a marker at the end allows only a zero-byte read; a
    // negative count throws as well.
    if (inCount < 0 || inCount > SInt32(bytes.size()) - mMarker) {
        LException::Throw(eofErr, "the stream ends before its data");
    }
    if (inCount > 0) std::memcpy(outBuffer, bytes.data() + mMarker, std::size_t(inCount));
    mMarker += inCount;
}

void LStream::ReadPString(Str255 outString) {
    const SInt32 start = mMarker;
    UInt8 length = 0;
    *this >> length;
    try {
        ReadBlock(outString + 1, length);
    } catch (...) {
        // The length byte has already been consumed when the text runs past the end, so the marker
        // is put back before it, as a failed read must leave it.
        mMarker = start;
        throw;
    }
    outString[0] = length;
}

LStream& LStream::operator>>(UInt8& outValue) {
    ReadBlock(&outValue, 1);
    return *this;
}

LStream& LStream::operator>>(bool& outValue) {
    UInt8 byte = 0;
    *this >> byte;
    outValue = byte != 0;
    return *this;
}

LStream& LStream::operator>>(UInt16& outValue) {
    UInt8 bytes[2];
    ReadBlock(bytes, 2);
    outValue = ReadBigEndian16(bytes, 0);
    return *this;
}

LStream& LStream::operator>>(SInt16& outValue) {
    UInt16 value = 0;
    *this >> value;
    outValue = SInt16(value);
    return *this;
}

LStream& LStream::operator>>(UInt32& outValue) {
    UInt8 bytes[4];
    ReadBlock(bytes, 4);
    outValue = ReadBigEndian32(bytes, 0);
    return *this;
}

LStream& LStream::operator>>(SInt32& outValue) {
    UInt32 value = 0;
    *this >> value;
    outValue = SInt32(value);
    return *this;
}

LStream& LStream::operator>>(Rect& outRect) {
    UInt8 bytes[8];
    ReadBlock(bytes, 8);
    outRect.top = SInt16(ReadBigEndian16(bytes, 0));
    outRect.left = SInt16(ReadBigEndian16(bytes, 2));
    outRect.bottom = SInt16(ReadBigEndian16(bytes, 4));
    outRect.right = SInt16(ReadBigEndian16(bytes, 6));
    return *this;
}

LHandleStream::LHandleStream(Handle inHandle) : mDataH(inHandle) {}

LHandleStream::~LHandleStream() {
    DisposeHandle(mDataH);
}

std::span<const UInt8> LHandleStream::GetBytes() const {
    // A null handle, or one whose master pointer is null, gives an empty span, so every read from
    // it throws eofErr.
    if (mDataH == nullptr || *mDataH == nullptr) return {};
    return {reinterpret_cast<const UInt8*>(*mDataH), std::size_t(GetHandleSize(mDataH))};
}
