#pragma once
// One user-client call as it crosses to the driver: a request frame and its reply frame.
// The frame header is big-endian; scalars are big-endian 32-bit words; structures are opaque
// bytes that the driver and its caller lay out alike.

#include "platform/iokit/IOKitTypes.h"

#include <optional>
#include <span>
#include <vector>

enum class IOMethodForm : UInt32 {
    kScalarIScalarO = 1,
    kScalarIStructureO = 2,
    kScalarIStructureI = 3,
};

// Bounds of one call; a frame beyond them is damaged.
inline constexpr IOItemCount kIOMaxScalarCount = 16;
inline constexpr IOByteCount kIOMaxStructureSize = 4096;

struct IOMethodRequest {
    UInt32 selector = 0;
    IOMethodForm form = IOMethodForm::kScalarIScalarO;
    std::vector<SInt32> scalarInput;
    IOItemCount scalarOutputCount = 0;   // scalars the caller can take
    IOByteCount structureOutputSize = 0; // bytes the caller can take
    std::vector<UInt8> structureInput;

    bool operator==(const IOMethodRequest&) const = default;
};

struct IOMethodReply {
    kern_return_t result = KERN_SUCCESS;
    std::vector<SInt32> scalarOutput;
    std::vector<UInt8> structureOutput;

    bool operator==(const IOMethodReply&) const = default;
};

// Largest frames, for receive buffers.
inline constexpr std::size_t kIOMaxRequestFrameSize =
    28 + 4 * kIOMaxScalarCount + kIOMaxStructureSize;
inline constexpr std::size_t kIOMaxReplyFrameSize =
    16 + 4 * kIOMaxScalarCount + kIOMaxStructureSize;

// The request's frame in place of what frame held; its storage is kept, so that a connection
// encodes all its calls into one buffer.
void EncodeMethodRequest(const IOMethodRequest& request, std::vector<UInt8>& frame);
std::vector<UInt8> EncodeMethodReply(const IOMethodReply& reply);

// Nullopt for a frame that is cut short, too long, over the bounds, or whose parts do not fit
// its form (a structure output asked of a scalar-only call, and so on).
std::optional<IOMethodRequest> DecodeMethodRequest(std::span<const UInt8> frame);
std::optional<IOMethodReply> DecodeMethodReply(std::span<const UInt8> frame);

// True when the reply fits what the request can take: no more scalars or structure bytes than
// asked for. A failed call's reply carries nothing.
bool ReplyFitsRequest(const IOMethodReply& reply, const IOMethodRequest& request);
