#include "coregraphics/CGImage.h"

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

// A mask pixel's opacity: 255 less its luminance (weights of 256ths, so a grey keeps its level).
UInt8 Opacity(const UInt8* maskPixel) {
    const unsigned luminance = (77u * maskPixel[1] + 150u * maskPixel[2] + 29u * maskPixel[3]) >> 8;
    return UInt8(255 - luminance);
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
    UInt8* out = made->rgba.data();
    for (std::size_t y = 0; y < made->height; ++y) {
        const auto* colourRow =
            reinterpret_cast<const UInt8*>(colour->baseAddr) + y * std::size_t(colour->rowBytes);
        const auto* maskRow = reinterpret_cast<const UInt8*>(coverage->baseAddr) +
                              y * std::size_t(coverage->rowBytes);
        for (std::size_t x = 0; x < made->width; ++x, out += 4) {
            out[0] = colourRow[4 * x + 1];
            out[1] = colourRow[4 * x + 2];
            out[2] = colourRow[4 * x + 3];
            out[3] = Opacity(maskRow + 4 * x);
        }
    }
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
