/*
 * Tests the frame encoding against hand-written byte frames and through round trips. Two fixed
 * frames, a write request and a read reply, are the base for the damage rows. Each row changes one
 * byte with With, shortens the frame with Cut or lengthens it with Extended, and the decoder is
 * expected to refuse it.
 */
#include "platform/iokit/IOMethodMessage.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<UInt8>;

// Selector 8, structure input, scalar 1, the setting (3, 1000) in the bytes of a little-endian
// host.
const Bytes kWriteRequest{'I', 'O', 'R', 'Q', 0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 1, 0,    0, 0, 0,
                          0,   0,   0,   0,   0, 0, 0, 8, 0, 0, 0, 1, 3, 0, 0, 0, 0xE8, 3, 0, 0};
// Success with a 3-byte structure.
const Bytes kReadReply{'I', 'O', 'R', 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0xAA, 0xBB, 0xCC};

// Must match kWriteRequest field for field; its frame is 28 header bytes, 4 for the scalar and 8
// for the structure.
IOMethodRequest WriteRequest() {
    IOMethodRequest request;
    request.selector = 8;
    request.form = IOMethodForm::kScalarIStructureI;
    request.scalarInput = {1};
    request.structureInput = {3, 0, 0, 0, 0xE8, 3, 0, 0};
    return request;
}

TEST(IOMethodMessageTest, EncodesAndDecodesRequestFrames) {
    // A longer frame encoded before into the same buffer leaves nothing behind.
    Bytes frame(2 * kWriteRequest.size(), 0xFF);
    // The buffer starts as 80 bytes of 0xFF, twice the 40 bytes the request needs.
    EncodeMethodRequest(WriteRequest(), frame);
    EXPECT_EQ(frame, kWriteRequest);
    EXPECT_EQ(DecodeMethodRequest(kWriteRequest), WriteRequest());
}

TEST(IOMethodMessageTest, EncodesAndDecodesReplyFrames) {
    IOMethodReply reply;
    reply.structureOutput = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(EncodeMethodReply(reply), kReadReply);
    EXPECT_EQ(DecodeMethodReply(kReadReply), reply);

    IOMethodReply scalars;
    scalars.result = -1;
    scalars.scalarOutput = {-2, 7};
    // A negative result and negative scalars survive the round trip through the unsigned words.
    EXPECT_EQ(DecodeMethodReply(EncodeMethodReply(scalars)), scalars);
}

Bytes With(Bytes frame, std::size_t offset, UInt8 value) {
    frame.at(offset) = value;
    return frame;
}

Bytes Cut(Bytes frame, std::size_t size) {
    frame.resize(size);
    return frame;
}

Bytes Extended(Bytes frame) {
    frame.push_back(0);
    return frame;
}

// Each offset is a byte inside a header word: 11 is the low byte of the form, 15 of the scalar
// input count, 19 of the scalar output count and 23 of the structure output size. Offset 26 is the
// second byte of the structure input size, so 0x10 there makes it 0x1008 = 4104, which is over
// 4096. Form 1 keeps the length right but puts structure input on a scalar-only call.
TEST(IOMethodMessageTest, RejectsDamagedRequests) {
    const struct {
        const char* what;
        Bytes frame;
    } rows[] = {
        {"empty", {}},
        {"header cut short", Cut(kWriteRequest, 27)},
        {"structure cut short", Cut(kWriteRequest, kWriteRequest.size() - 1)},
        {"a byte too many", Extended(kWriteRequest)},
        {"wrong magic", With(kWriteRequest, 0, 'X')},
        {"form 0", With(kWriteRequest, 11, 0)},
        {"form 4", With(kWriteRequest, 11, 4)},
        {"scalar count over the bound", With(kWriteRequest, 15, 17)},
        {"structure size over the bound", With(kWriteRequest, 26, 0x10)},
        {"structure output asked of a structure-input call", With(kWriteRequest, 23, 4)},
        {"scalar output asked of a structure-input call", With(kWriteRequest, 19, 1)},
        {"structure input to a scalar-only call", With(kWriteRequest, 11, 1)},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(DecodeMethodRequest(row.frame)) << row.what;
}

// Offset 11 sets the scalar count to 1, so the 19-byte frame no longer matches the 23 bytes its
// header asks for. Offsets 14 and 15 make the structure size 0x1001 = 4097, one over the bound.
TEST(IOMethodMessageTest, RejectsDamagedReplies) {
    const struct {
        const char* what;
        Bytes frame;
    } rows[] = {
        {"empty", {}},
        {"header cut short", Cut(kReadReply, 15)},
        {"structure cut short", Cut(kReadReply, kReadReply.size() - 1)},
        {"a byte too many", Extended(kReadReply)},
        {"wrong magic", With(kReadReply, 3, 'Q')},
        {"scalar count that does not match", With(kReadReply, 11, 1)},
        {"structure over the bound", With(With(kReadReply, 14, 0x10), 15, 1)},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(DecodeMethodReply(row.frame)) << row.what;
}

// The request allows three structure bytes and no scalars, and each step moves the reply across
// that limit by one element. The failed reply carries one byte, which would fit if the call had
// succeeded.
TEST(IOMethodMessageTest, ReplyMustFitTheRequest) {
    IOMethodRequest read;
    read.form = IOMethodForm::kScalarIStructureO;
    read.structureOutputSize = 3;
    IOMethodReply reply;
    reply.structureOutput = {1, 2, 3};
    EXPECT_TRUE(ReplyFitsRequest(reply, read));
    reply.structureOutput.push_back(4);
    EXPECT_FALSE(ReplyFitsRequest(reply, read)) << "more bytes than asked for";
    reply.structureOutput = {};
    reply.scalarOutput = {1};
    EXPECT_FALSE(ReplyFitsRequest(reply, read)) << "a scalar not asked for";
    IOMethodReply failed;
    failed.result = 1;
    failed.structureOutput = {1};
    EXPECT_FALSE(ReplyFitsRequest(failed, read)) << "a failed call carries nothing";
}

} // namespace
