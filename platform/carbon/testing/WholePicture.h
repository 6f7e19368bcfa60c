#pragma once
// For tests: a picture read with every pixel map's pixels kept, to compare with what was
// written.

#include "platform/carbon/RecordedPicture.h"

#include <optional>
#include <span>

// The picture with all its pixels, or nullopt when ReadPicture refuses it.
std::optional<RecordedPicture> ReadWholePicture(std::span<const UInt8> bytes);
