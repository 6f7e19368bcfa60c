#include "platform/carbon/PackBits.h"

#include <cstring>

namespace {

constexpr std::size_t kChunk = 8;

// Runs are short: they are written eight bytes at a time, past their end where the row has
// room (the next run overwrites it), since a string instruction per run costs more than the run.
void CopyRun(UInt8* to, const UInt8* from, std::size_t length, std::size_t toRoom,
             std::size_t fromRoom) {
    const std::size_t chunked = (length + kChunk - 1) / kChunk * kChunk;
    if (chunked <= toRoom && chunked <= fromRoom) {
        for (std::size_t i = 0; i < chunked; i += kChunk)
            std::memcpy(to + i, from + i, kChunk);
    } else {
        std::memcpy(to, from, length);
    }
}

void RepeatRun(UInt8* to, UInt8 value, std::size_t length, std::size_t toRoom) {
    const std::size_t chunked = (length + kChunk - 1) / kChunk * kChunk;
    if (chunked <= toRoom) {
        const UInt64 pattern = 0x0101010101010101ull * value;
        for (std::size_t i = 0; i < chunked; i += kChunk)
            std::memcpy(to + i, &pattern, kChunk);
    } else {
        std::memset(to, value, length);
    }
}

// Walks the runs of packed as they fill size bytes, handing each to copy(at, from, length,
// fromRoom) or repeat(at, value, length); false when packed is damaged (UnpackBits).
template <typename Copy, typename Repeat>
bool WalkRuns(std::span<const UInt8> packed, std::size_t size, Copy copy, Repeat repeat) {
    const UInt8* in = packed.data();
    const UInt8* const inEnd = in + packed.size();
    std::size_t at = 0;
    while (in != inEnd) {
        const auto count = static_cast<SInt8>(*in++);
        if (count == -128) continue;
        const std::size_t inRoom = std::size_t(inEnd - in);
        const std::size_t toRoom = size - at;
        if (count >= 0) {
            const std::size_t length = std::size_t(count) + 1;
            if (inRoom < length || toRoom < length) return false;
            copy(at, in, length, inRoom);
            in += length;
            at += length;
        } else {
            const std::size_t length = std::size_t(1 - count);
            if (inRoom == 0 || toRoom < length) return false;
            repeat(at, *in++, length);
            at += length;
        }
    }
    return at == size;
}

} // namespace

bool UnpackBits(std::span<const UInt8> packed, std::span<UInt8> out) {
    UInt8* const to = out.data();
    const std::size_t size = out.size();
    return WalkRuns(
        packed, size,
        [&](std::size_t at, const UInt8* from, std::size_t length, std::size_t fromRoom) {
            CopyRun(to + at, from, length, size - at, fromRoom);
        },
        [&](std::size_t at, UInt8 value, std::size_t length) {
            RepeatRun(to + at, value, length, size - at);
        });
}

bool UnpacksTo(std::span<const UInt8> packed, std::size_t size) {
    return WalkRuns(
        packed, size, [](std::size_t, const UInt8*, std::size_t, std::size_t) {},
        [](std::size_t, UInt8, std::size_t) {});
}

void PackBits(std::span<const UInt8> row, std::vector<UInt8>& out) {
    constexpr std::size_t kMaxRun = 128;
    std::size_t pos = 0;
    while (pos < row.size()) {
        std::size_t run = 1;
        while (pos + run < row.size() && run < kMaxRun && row[pos + run] == row[pos])
            ++run;
        if (run >= 3) { // a repeat is shorter than a literal from three bytes on
            out.push_back(UInt8(1 - int(run)));
            out.push_back(row[pos]);
            pos += run;
            continue;
        }
        // A literal up to the next run of three equal bytes.
        std::size_t end = pos;
        while (end < row.size() && end - pos < kMaxRun) {
            if (end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
            ++end;
        }
        out.push_back(UInt8(end - pos - 1));
        out.insert(out.end(), row.begin() + std::ptrdiff_t(pos), row.begin() + std::ptrdiff_t(end));
        pos = end;
    }
}
