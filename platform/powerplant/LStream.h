#pragma once
// A stream of bytes read from a marker onwards; numbers are big-endian. A read that would
// pass the end throws LException(eofErr) and leaves the marker where it was.

#include "platform/carbon/MacMemory.h"
#include "platform/powerplant/PP_Types.h"

#include <span>

class LStream {
public:
    virtual ~LStream() = default;

    SInt32 GetLength() const { return SInt32(GetBytes().size()); }
    SInt32 GetMarker() const { return mMarker; }
    // 0 to GetLength(); any other offset throws LException(paramErr).
    void SetMarker(SInt32 inOffset);
    bool AtEnd() const { return mMarker >= GetLength(); }

    void ReadBlock(void* outBuffer, SInt32 inCount);
    // A length byte and that many bytes.
    void ReadPString(Str255 outString);

    LStream& operator>>(UInt8& outValue); // also Boolean
    LStream& operator>>(bool& outValue);  // one byte, non-zero is true
    LStream& operator>>(SInt16& outValue);
    LStream& operator>>(UInt16& outValue);
    LStream& operator>>(SInt32& outValue);
    LStream& operator>>(UInt32& outValue);
    LStream& operator>>(Rect& outRect);

protected:
    LStream() = default;
    virtual std::span<const UInt8> GetBytes() const = 0;

private:
    SInt32 mMarker = 0;
};

// A stream over the bytes of a handle, which it owns and disposes of.
class LHandleStream : public LStream {
public:
    explicit LHandleStream(Handle inHandle);
    ~LHandleStream() override;

    LHandleStream(const LHandleStream&) = delete;
    LHandleStream& operator=(const LHandleStream&) = delete;

protected:
    std::span<const UInt8> GetBytes() const override;

private:
    Handle mDataH;
};
