/*
 * Turns method requests and replies into byte frames and back. Each frame is a fixed header of
 * big-endian 32-bit words, then the scalars at four bytes each, then the raw structure bytes. The
 * caller side encodes a request, decodes the reply and checks it with ReplyFitsRequest; the driver
 * side decodes the request and encodes its reply. A frame is decoded only when its length equals
 * exactly what its header announces and every count is within the bounds, so a decoded message
 * never holds more than kIOMaxScalarCount scalars or kIOMaxStructureSize bytes.
 */
#include "platform/iokit/IOMethodMessage.h"

#include "platform/carbon/ByteOrder.h"

namespace {

constexpr UInt32 kRequestMagic = FourCC("IORQ");
constexpr UInt32 kReplyMagic = FourCC("IORP");
// Seven words at offsets 0 to 24: magic, selector, form, scalar input count, scalar output count,
// structure output size, structure input size.
constexpr std::size_t kRequestHeaderSize = 28;
// Four words: magic, result, scalar count, structure size.
constexpr std::size_t kReplyHeaderSize = 16;

void AppendScalars(std::vector<UInt8>& frame, const std::vector<SInt32>& scalars) {
    for (SInt32 scalar : scalars)
        AppendBigEndian32(frame, UInt32(scalar));
}

// The caller must already have checked that the frame holds count words from offset on; nothing
// here checks it.
std::vector<SInt32> ReadScalars(std::span<const UInt8> frame, std::size_t offset, UInt32 count) {
    std::vector<SInt32> scalars;
    for (UInt32 i = 0; i < count; ++i)
        scalars.push_back(SInt32(ReadBigEndian32(frame, offset + 4 * i)));
    return scalars;
}

// Scalar input is allowed in every form, and each form allows one other part: scalar output,
// structure output or structure input. The final return covers a form value outside the
// enumerators.
bool FormAllows(const IOMethodRequest& request) {
    switch (request.form) {
    case IOMethodForm::kScalarIScalarO:
        return request.structureOutputSize == 0 && request.structureInput.empty();
    case IOMethodForm::kScalarIStructureO:
        return request.scalarOutputCount == 0 && request.structureInput.empty();
    case IOMethodForm::kScalarIStructureI:
        return request.scalarOutputCount == 0 && request.structureOutputSize == 0;
    }
    return false;
}

} // namespace

// No bounds or form checks are made here: a request over the bounds is encoded as given, and
// DecodeMethodRequest then refuses it.
void EncodeMethodRequest(const IOMethodRequest& request, std::vector<UInt8>& frame) {
    // clear keeps the capacity, so calls into one buffer stop allocating once it has grown to the
    // largest request.
    frame.clear();
    frame.reserve(kRequestHeaderSize + 4 * request.scalarInput.size() +
                  request.structureInput.size());
    AppendBigEndian32(frame, kRequestMagic);
    AppendBigEndian32(frame, request.selector);
    AppendBigEndian32(frame, UInt32(request.form));
    AppendBigEndian32(frame, UInt32(request.scalarInput.size()));
    AppendBigEndian32(frame, request.scalarOutputCount);
    AppendBigEndian32(frame, request.structureOutputSize);
    AppendBigEndian32(frame, UInt32(request.structureInput.size()));
    AppendScalars(frame, request.scalarInput);
    frame.insert(frame.end(), request.structureInput.begin(), request.structureInput.end());
}

std::vector<UInt8> EncodeMethodReply(const IOMethodReply& reply) {
    std::vector<UInt8> frame;
    frame.reserve(kReplyHeaderSize + 4 * reply.scalarOutput.size() + reply.structureOutput.size());
    AppendBigEndian32(frame, kReplyMagic);
    AppendBigEndian32(frame, UInt32(reply.result));
    AppendBigEndian32(frame, UInt32(reply.scalarOutput.size()));
    AppendBigEndian32(frame, UInt32(reply.structureOutput.size()));
    AppendScalars(frame, reply.scalarOutput);
    frame.insert(frame.end(), reply.structureOutput.begin(), reply.structureOutput.end());
    return frame;
}

std::optional<IOMethodRequest> DecodeMethodRequest(std::span<const UInt8> frame) {
    if (frame.size() < kRequestHeaderSize || ReadBigEndian32(frame, 0) != kRequestMagic)
        return std::nullopt;
    const UInt32 form = ReadBigEndian32(frame, 8);
    const UInt32 scalarCount = ReadBigEndian32(frame, 12);
    const UInt32 structureSize = ReadBigEndian32(frame, 24);
    // The form is range-checked before it is cast to the enum, and the counts are bounded before
    // the length is computed; widening to size_t keeps the sum exact. Equality refuses both short
    // and padded frames: a request with one scalar and eight structure bytes must be exactly 28 +
    // 4 + 8 = 40 bytes.
    if (form < UInt32(IOMethodForm::kScalarIScalarO) ||
        form > UInt32(IOMethodForm::kScalarIStructureI) || scalarCount > kIOMaxScalarCount ||
        structureSize > kIOMaxStructureSize ||
        frame.size() != kRequestHeaderSize + 4 * std::size_t(scalarCount) + structureSize)
        return std::nullopt;

    IOMethodRequest request;
    request.selector = ReadBigEndian32(frame, 4);
    request.form = IOMethodForm(form);
    request.scalarInput = ReadScalars(frame, kRequestHeaderSize, scalarCount);
    // The output sizes are not part of the frame length, so they are checked only after the
    // request is built, together with the form, which FormAllows reads from the request.
    request.scalarOutputCount = ReadBigEndian32(frame, 16);
    request.structureOutputSize = ReadBigEndian32(frame, 20);
    const auto structure = frame.subspan(kRequestHeaderSize + 4 * std::size_t(scalarCount));
    request.structureInput.assign(structure.begin(), structure.end());
    if (request.scalarOutputCount > kIOMaxScalarCount ||
        request.structureOutputSize > kIOMaxStructureSize || !FormAllows(request))
        return std::nullopt;
    return request;
}

std::optional<IOMethodReply> DecodeMethodReply(std::span<const UInt8> frame) {
    if (frame.size() < kReplyHeaderSize || ReadBigEndian32(frame, 0) != kReplyMagic)
        return std::nullopt;
    const UInt32 scalarCount = ReadBigEndian32(frame, 8);
    const UInt32 structureSize = ReadBigEndian32(frame, 12);
    // Same length rule as for requests: a reply with three structure bytes and no scalars must be
    // exactly 16 + 3 = 19 bytes. The result word is taken as it stands.
    if (scalarCount > kIOMaxScalarCount || structureSize > kIOMaxStructureSize ||
        frame.size() != kReplyHeaderSize + 4 * std::size_t(scalarCount) + structureSize)
        return std::nullopt;

    IOMethodReply reply;
    reply.result = kern_return_t(ReadBigEndian32(frame, 4));
    reply.scalarOutput = ReadScalars(frame, kReplyHeaderSize, scalarCount);
    const auto structure = frame.subspan(kReplyHeaderSize + 4 * std::size_t(scalarCount));
    reply.structureOutput.assign(structure.begin(), structure.end());
    return reply;
}

bool ReplyFitsRequest(const IOMethodReply& reply, const IOMethodRequest& request) {
    // A failed reply must be empty whatever the request allowed; a successful one may return fewer
    // scalars or bytes than asked for, never more.
    if (reply.result != KERN_SUCCESS)
        return reply.scalarOutput.empty() && reply.structureOutput.empty();
    return reply.scalarOutput.size() <= request.scalarOutputCount &&
           reply.structureOutput.size() <= request.structureOutputSize;
}
