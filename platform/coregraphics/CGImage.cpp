#include "coregraphics/CGImage.h"

#include <bit>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

struct CGImage {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<UInt8> rgba;
};

namespace {

std::unordered_set<CGImageRef>& LiveImages() {
    static auto* images = new std::unordered_set<CGImageRef>;
    return *images;
}

bool SameSize(const PixMap& a, const PixMap& b) {
    return a.bounds.right - a.bounds.left == b.bounds.right - b.bounds.left &&
           a.bounds.bottom - a.bounds.top == b.bounds.bottom - b.bounds.top;
}

UInt32 LoadBigEndian32(const UInt8* bytes) {
    UInt32 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap32(word) : word;
}

void StoreBigEndian32(UInt8* bytes, UInt32 word) {
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(bytes, &word, sizeof word);
}

// One row: colour from the image's pixels (an unused byte, then red, green, blue), opacity from
// the mask's: 255 less its luminance, in weights of 256ths that add up to 256, so that a grey
// keeps its level.
void MakeRow(const UInt8* colour, const UInt8* mask, std::size_t width, UInt8* out) {
    for (std::size_t at = 0; at < width * 4; at += 4) {
        const UInt32 coverage = LoadBigEndian32(mask + at);
        const UInt32 luminance = (77u * ((coverage >> 16) & 0xFF) +
                                  150u * ((coverage >> 8) & 0xFF) + 29u * (coverage & 0xFF)) >>
                                 8;
        StoreBigEndian32(out + at, (LoadBigEndian32(colour + at) << 8) | (255u - luminance));
    }
}

} // namespace

OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage) {
    if (outImage == nullptr) return paramErr;
    *outImage = nullptr;
    const PixMap* colour = PixMapOfLiveWorld(image);
    const PixMap* coverage = PixMapOfLiveWorld(mask);
    if (colour == nullptr || coverage == nullptr || !SameSize(*colour, *coverage)) return paramErr;
    auto made = std::make_unique<CGImage>();
    made->width = std::size_t(colour->bounds.right - colour->bounds.left);
    made->height = std::size_t(colour->bounds.bottom - colour->bounds.top);
    made->rgba.resize(made->width * made->height * 4);
    const std::size_t rowLength = made->width * 4;
    for (std::size_t y = 0; y < made->height; ++y)
        MakeRow(reinterpret_cast<const UInt8*>(colour->baseAddr) +
                    y * std::size_t(colour->rowBytes),
                reinterpret_cast<const UInt8*>(coverage->baseAddr) +
                    y * std::size_t(coverage->rowBytes),
                made->width, made->rgba.data() + y * rowLength);
    *outImage = made.release();
    LiveImages().insert(*outImage);
    return noErr;
}

void CGImageRelease(CGImageRef image) {
    if (LiveImages().erase(image) == 0) return;
    delete image;
}

bool CGImageIsLive(CGImageRef image) {
    return image != nullptr && LiveImages().contains(image);
}

std::size_t CGImageGetWidth(CGImageRef image) {
    return CGImageIsLive(image) ? image->width : 0;
}

std::size_t CGImageGetHeight(CGImageRef image) {
    return CGImageIsLive(image) ? image->height : 0;
}

std::span<const UInt8> CGImageGetRGBA(CGImageRef image) {
    if (!CGImageIsLive(image)) return {};
    return image->rgba;
}

long LiveCGImageCount() {
    return long(LiveImages().size());
}
