#include "platform/coregraphics/CGImage.h"

#include "platform/coregraphics/CoreGraphicsHooks.h"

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

constinit LiveObjectHook gCGImageHook;

std::unordered_set<CGImageRef>& LiveImages() {
    static auto* images = new std::unordered_set<CGImageRef>;
    return *images;
}

// The pixels of the image released last, for the next image: the Dock badge makes one of the
// same size on every poll.
std::vector<UInt8>& SparePixels() {
    static auto* pixels = new std::vector<UInt8>;
    return *pixels;
}

bool SameSize(const PixMap& a, const PixMap& b) {
    return a.bounds.right - a.bounds.left == b.bounds.right - b.bounds.left &&
           a.bounds.bottom - a.bounds.top == b.bounds.bottom - b.bounds.top;
}

// One row: colour from the image's pixels (an unused byte, then red, green, blue), opacity from
// the mask's: 255 less its luminance, in weights of 256ths that add up to 256, so that a grey
// keeps its level. Whole words of plain shifts, which the compiler turns into vector code.
void MakeRow(const UInt8* colour, const UInt8* mask, std::size_t width, UInt8* out) {
    static_assert(std::endian::native == std::endian::little, "pixel words are little-endian");
    for (std::size_t x = 0; x < width; ++x) {
        UInt32 pixel = 0;
        UInt32 coverage = 0;
        std::memcpy(&pixel, colour + 4 * x, 4);
        std::memcpy(&coverage, mask + 4 * x, 4);
        const UInt32 luminance = (77u * ((coverage >> 8) & 0xFF) +
                                  150u * ((coverage >> 16) & 0xFF) + 29u * (coverage >> 24)) >>
                                 8;
        const UInt32 rgba = (pixel >> 8) | ((255u - luminance) << 24);
        std::memcpy(out + 4 * x, &rgba, 4);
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
    made->rgba.swap(SparePixels());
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
    CGImageHook().Made();
    return noErr;
}

void CGImageRelease(CGImageRef image) {
    if (LiveImages().erase(image) == 0) return;
    SparePixels().swap(image->rgba);
    delete image;
    CGImageHook().Freed();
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

LiveObjectHook& CGImageHook() {
    return gCGImageHook;
}
