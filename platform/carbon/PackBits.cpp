#include "carbon/PackBits.h"

#include <algorithm>
#include <cstring>

bool UnpackBits(std::span<const UInt8> packed, std::span<UInt8> out) {
    std::size_t in = 0;
    std::size_t written = 0;
    while (in < packed.size()) {
        const auto count = static_cast<SInt8>(packed[in++]);
        if (count == -128) continue;
        if (count >= 0) {
            const std::size_t length = std::size_t(count) + 1;
            if (packed.size() - in < length || out.size() - written < length) return false;
            std::memcpy(out.data() + written, packed.data() + in, length);
            in += length;
            written += length;
        } else {
            const std::size_t length = std::size_t(1 - count);
            if (in == packed.size() || out.size() - written < length) return false;
            std::memset(out.data() + written, packed[in++], length);
            written += length;
        }
    }
    return written == out.size();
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
