#include "coregraphics/CGImage.h"

#include <unordered_set>

struct CGImage {
    std::string description;
};

namespace {

std::unordered_set<CGImageRef>& LiveImages() {
    static auto* images = new std::unordered_set<CGImageRef>;
    return *images;
}

} // namespace

OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage) {
    if (outImage == nullptr) return paramErr;
    *outImage = nullptr;
    const PixMap* pixels = PixMapOfLiveWorld(image);
    const PixMap* coverage = PixMapOfLiveWorld(mask);
    if (pixels == nullptr || coverage == nullptr) return paramErr;
    // Where the mask holds nothing, the image is transparent.
    std::string description;
    if (pixels->drawn && coverage->drawn) description = PictureText(*pixels->drawn);
    auto* made = new CGImage{std::move(description)};
    LiveImages().insert(made);
    *outImage = made;
    return noErr;
}

void CGImageRelease(CGImageRef image) {
    if (LiveImages().erase(image) == 0) return;
    delete image;
}

bool CGImageIsLive(CGImageRef image) {
    return image != nullptr && LiveImages().contains(image);
}

std::string CGImageDescription(CGImageRef image) {
    return CGImageIsLive(image) ? image->description : std::string();
}

long LiveCGImageCount() {
    return long(LiveImages().size());
}
