#pragma once
// Reads big-endian fields from a resource's bytes; every read checks the bounds first, so
// that a damaged resource fails to parse instead of reading past its end.

#include "platform/carbon/ByteOrder.h"

#include <span>
#include <string>

class UByteReader {
public:
    explicit UByteReader(std::span<const UInt8> inBytes) : mBytes(inBytes) {}

    bool Read8(UInt8& outValue) {
        if (Remaining() < 1) return false;
        outValue = mBytes[mOffset++];
        return true;
    }
    bool Read16(UInt16& outValue) {
        if (Remaining() < 2) return false;
        outValue = ReadBigEndian16(mBytes, mOffset);
        mOffset += 2;
        return true;
    }
    bool Read32(UInt32& outValue) {
        if (Remaining() < 4) return false;
        outValue = ReadBigEndian32(mBytes, mOffset);
        mOffset += 4;
        return true;
    }
    // A length byte and that many bytes.
    bool ReadPString(std::string& outText) {
        UInt8 length = 0;
        if (!Read8(length) || Remaining() < length) return false;
        outText.assign(reinterpret_cast<const char*>(mBytes.data() + mOffset), length);
        mOffset += length;
        return true;
    }
    bool AtEnd() const { return mOffset == mBytes.size(); }

private:
    std::size_t Remaining() const { return mBytes.size() - mOffset; }

    std::span<const UInt8> mBytes;
    std::size_t mOffset = 0;
};
