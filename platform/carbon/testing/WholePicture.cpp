#include "platform/carbon/testing/WholePicture.h"

namespace {
class Collector final : public PictureSink {
public:
    WholePicture picture;

    void Frame(const Rect& frame) override { picture.frame = frame; }
    bool BeginBits(const PictureBits& bits) override {
        picture.bits.push_back({bits, {}});
        return true;
    }
    void Row(int, std::span<const UInt32> pixels) override {
        auto& kept = picture.bits.back().pixels;
        kept.insert(kept.end(), pixels.begin(), pixels.end());
    }
};
} // namespace

std::optional<WholePicture> ReadWholePicture(std::span<const UInt8> bytes) {
    Collector collector;
    if (!ReadPicture(bytes, collector, PictureRows::kDecoded)) return std::nullopt;
    return std::move(collector.picture);
}
