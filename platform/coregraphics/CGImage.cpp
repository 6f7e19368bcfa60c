#include "platform/coregraphics/CGImage.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/coregraphics/CoreGraphicsHooks.h"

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

// A mask pixel's opacity: 255 less its luminance (weights in 256ths, so that a grey keeps its
// level; masks are grey, so that case is the short one).
UInt32 Opacity(UInt32 coverage) {
    const UInt32 blue = coverage & 0xFF;
    if (((coverage >> 8) & 0xFFFF) == (blue | (blue << 8))) return 255u - blue;
    const UInt32 luminance =
        (77u * ((coverage >> 16) & 0xFF) + 150u * ((coverage >> 8) & 0xFF) + 29u * blue) >> 8;
    return 255u - luminance;
}

// One row: colour from the image's pixels (an unused byte, then red, green, blue), opacity from
// the mask's.
void MakeRow(std::span<const UInt8> colour, std::span<const UInt8> mask, UInt8* out) {
    for (std::size_t at = 0; at + 4 <= colour.size(); at += 4, out += 4) {
        out[0] = colour[at + 1];
        out[1] = colour[at + 2];
        out[2] = colour[at + 3];
        out[3] = UInt8(Opacity(ReadBigEndian32(mask, at)));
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
        MakeRow(
            {reinterpret_cast<const UInt8*>(colour->baseAddr) + y * std::size_t(colour->rowBytes),
             rowLength},
            {reinterpret_cast<const UInt8*>(coverage->baseAddr) +
                 y * std::size_t(coverage->rowBytes),
             rowLength},
            made->rgba.data() + y * rowLength);
    *outImage = made.release();
    LiveImages().insert(*outImage);
    CGImageHook().Made();
    return noErr;
}

void CGImageRelease(CGImageRef image) {
    if (LiveImages().erase(image) == 0) return;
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
    static auto* hook = new LiveObjectHook;
    return *hook;
}
