/*
 * Wraps ReadPicture with decoded rows, turning its failure into nullopt and its success into the
 * filled picture.
 */
#include "platform/carbon/testing/WholePicture.h"

#include <cstdint>

std::optional<RecordedPicture> ReadWholePicture(std::span<const UInt8> bytes) {
    RecordedPicture picture(SIZE_MAX);
    if (!ReadPicture(bytes, picture, PictureRows::kDecoded)) return std::nullopt;
    return picture;
}
