#pragma once
// PackBits run-length coding, as pictures store their pixel rows. A packed run starts with a
// signed count byte n: 0..127 copies the next n + 1 bytes, -1..-127 repeats the next byte
// 1 - n times, -128 is skipped.

#include "platform/carbon/CarbonTypes.h"

#include <span>
#include <vector>

// Unpacks packed into exactly out.size() bytes. False when packed is damaged: a run that ends
// early or goes past out, or bytes left over once out is full.
bool UnpackBits(std::span<const UInt8> packed, std::span<UInt8> out);

// True when packed would unpack into exactly size bytes, as UnpackBits finds; nothing is
// written.
bool UnpacksTo(std::span<const UInt8> packed, std::size_t size);

// Appends the packed form of row to out.
void PackBits(std::span<const UInt8> row, std::vector<UInt8>& out);
