#include "resourcebuilder/PictureData.h"

#include "carbon/ByteOrder.h"
#include "carbon/PictureFormat.h"

#include <stdexcept>
#include <string>

namespace {

void AppendText(std::vector<UInt8>& bytes, std::string_view text) {
    if (text.size() > 255) throw std::length_error("picture text of more than 255 bytes");
    if (!IsPictureText(text)) throw std::invalid_argument("picture text with a control character");
    bytes.push_back(UInt8(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace

std::vector<UInt8> PictureData(std::string_view inLabel, std::string_view inGlyphs) {
    std::vector<UInt8> bytes;
    AppendBigEndian32(bytes, kPictureMagic);
    AppendText(bytes, inLabel);
    AppendText(bytes, inGlyphs);
    return bytes;
}
