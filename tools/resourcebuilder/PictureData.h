#pragma once
// The 'PICT' resource data of a picture in our format (carbon/PictureFormat.h).

#include "carbon/CarbonTypes.h"

#include <string_view>
#include <vector>

// A picture of a label and a row of level glyphs (UTF-8), e.g. PictureData("Good", "▂▄▆_").
// Throws std::length_error for a text of more than 255 bytes and std::invalid_argument for one
// that holds a control character.
std::vector<UInt8> PictureData(std::string_view inLabel, std::string_view inGlyphs = {});
