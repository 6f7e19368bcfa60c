#include "platform/carbon/QuickDraw.h"

#include "platform/carbon/PictureFormat.h"
#include "platform/carbon/QuickDrawHook.h"
#include "platform/carbon/Resources.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

struct GrafPort {
    PixMap pixMap;
    PixMapPtr pixMapPtr = &pixMap; // the master pointer behind the world's PixMapHandle
    std::vector<UInt8> pixels;
};

namespace {

constexpr SInt16 kWorldDepth = 32;
constexpr int kBytesPerPixel = 4;

// A picture as it was decoded, with the bytes it was decoded from.
struct KnownPicture {
    std::vector<UInt8> bytes;
    DecodedPicture decoded;
};

struct QuickDrawState {
    GrafPort screen;
    std::vector<std::unique_ptr<GrafPort>> worlds;
    CGrafPtr current = &screen;
    GDHandle currentDevice = nullptr;
    // The pixels of worlds disposed of, for the next worlds of their size: the Dock badge makes
    // and disposes of two on every poll.
    std::vector<std::vector<UInt8>> sparePixels;
    // The pictures last drawn: the badge draws the same few again and again.
    std::vector<KnownPicture> knownPictures;
};

// Enough for the badge's twelve pictures, and for each pixel buffer of its two worlds.
constexpr std::size_t kKnownPictures = 16;
constexpr std::size_t kSparePixelBuffers = 2;

// Never destroyed, like the resource chain, so a world left at exit is no crash.
QuickDrawState& State() {
    static auto* state = new QuickDrawState;
    return *state;
}

bool IsPort(CGrafPtr port) {
    QuickDrawState& state = State();
    return port == &state.screen ||
           std::any_of(state.worlds.begin(), state.worlds.end(),
                       [&](const auto& world) { return world.get() == port; });
}

int Width(const Rect& rect) {
    return int(rect.right) - int(rect.left);
}
int Height(const Rect& rect) {
    return int(rect.bottom) - int(rect.top);
}

// Where coordinate v of the span [from, from + fromLength) falls on [to, to + toLength).
int Scale(int v, int from, int fromLength, int to, int toLength) {
    const long long offset = (long long)(v - from) * toLength;
    // Rounds toward minus infinity, also left of the frame.
    const long long quotient =
        offset >= 0 ? offset / fromLength : -((-offset + fromLength - 1) / fromLength);
    return to + int(quotient);
}

// A world's pixel: the unused byte, then red, green and blue, as one store of plain shifts,
// which the compiler turns into vector code.
inline void StorePixel(UInt8* out, UInt32 rgb) {
    static_assert(std::endian::native == std::endian::little, "pixel words are little-endian");
    const UInt32 bytes =
        0xFFu | ((rgb >> 8) & 0xFF00u) | ((rgb & 0xFF00u) << 8) | ((rgb & 0xFFu) << 24);
    std::memcpy(out, &bytes, sizeof bytes);
}

// Draws one opcode's pixels: its dstRect, scaled from the picture's frame onto dstRect, takes
// the nearest pixel of srcRect; only pixels inside the map's bounds are written.
void DrawBits(const PictureBits& bits, const Rect& frame, const Rect& dstRect, PixMap& map) {
    const int left =
        Scale(bits.dstRect.left, frame.left, Width(frame), dstRect.left, Width(dstRect));
    const int right =
        Scale(bits.dstRect.right, frame.left, Width(frame), dstRect.left, Width(dstRect));
    const int top = Scale(bits.dstRect.top, frame.top, Height(frame), dstRect.top, Height(dstRect));
    const int bottom =
        Scale(bits.dstRect.bottom, frame.top, Height(frame), dstRect.top, Height(dstRect));
    const int clipLeft = std::max(left, int(map.bounds.left));
    const int clipRight = std::min(right, int(map.bounds.right));
    const int clipTop = std::max(top, int(map.bounds.top));
    const int clipBottom = std::min(bottom, int(map.bounds.bottom));
    if (clipLeft >= clipRight || clipTop >= clipBottom) return;

    // The source column of each destination column, from pixel centres.
    const int width = right - left;
    const int height = bottom - top;
    const int srcWidth = Width(bits.srcRect);
    const int srcHeight = Height(bits.srcRect);
    const int boundsWidth = Width(bits.bounds);
    std::vector<int> columns(std::size_t(clipRight - clipLeft));
    for (int x = clipLeft; x < clipRight; ++x) {
        const long long centre = 2LL * (x - left) + 1;
        columns[std::size_t(x - clipLeft)] =
            bits.srcRect.left - bits.bounds.left + int(centre * srcWidth / (2LL * width));
    }
    auto* base = reinterpret_cast<UInt8*>(map.baseAddr);
    for (int y = clipTop; y < clipBottom; ++y) {
        const long long centre = 2LL * (y - top) + 1;
        const int srcRow =
            bits.srcRect.top - bits.bounds.top + int(centre * srcHeight / (2LL * height));
        const UInt32* source = bits.pixels.data() + std::size_t(srcRow) * std::size_t(boundsWidth);
        UInt8* out = base + std::size_t(y - map.bounds.top) * std::size_t(map.rowBytes) +
                     std::size_t(clipLeft - map.bounds.left) * kBytesPerPixel;
        if (width == srcWidth) {
            // Unscaled, as the badge is: a run of pixels side by side.
            const UInt32* run = source + columns.front();
            for (std::size_t x = 0; x < columns.size(); ++x)
                StorePixel(out + x * kBytesPerPixel, run[x]);
        } else {
            for (std::size_t x = 0; x < columns.size(); ++x)
                StorePixel(out + x * kBytesPerPixel, source[columns[x]]);
        }
    }
}

// The picture of these bytes, decoded once while it is among the last drawn; null when they
// hold no picture.
const DecodedPicture* Decoded(std::span<const UInt8> bytes) {
    std::vector<KnownPicture>& known = State().knownPictures;
    for (const KnownPicture& picture : known)
        if (std::equal(picture.bytes.begin(), picture.bytes.end(), bytes.begin(), bytes.end()))
            return &picture.decoded;
    std::optional<DecodedPicture> decoded = DecodePicture(bytes);
    if (!decoded) return nullptr;
    if (known.size() == kKnownPictures) known.erase(known.begin());
    known.push_back({std::vector<UInt8>(bytes.begin(), bytes.end()), std::move(*decoded)});
    return &known.back().decoded;
}

} // namespace

PicHandle GetPicture(SInt16 pictureID) {
    return reinterpret_cast<PicHandle>(GetResource(FourCC("PICT"), pictureID));
}

QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle /*cTable*/, GDHandle /*aGDevice*/, GWorldFlags /*flags*/) {
    if (offscreenGWorld == nullptr) return paramErr;
    *offscreenGWorld = nullptr;
    if (boundsRect == nullptr || pixelDepth != kWorldDepth) return paramErr;
    const int width = Width(*boundsRect);
    const int height = Height(*boundsRect);
    if (width <= 0 || height <= 0 || width > kMaxGWorldSide || height > kMaxGWorldSide)
        return paramErr;
    QuickDrawState& state = State();
    if (!GWorldHook().Allows()) return memFullErr;
    try {
        auto world = std::make_unique<GrafPort>();
        const std::size_t rowBytes = std::size_t(width) * kBytesPerPixel;
        const std::size_t bytes = rowBytes * std::size_t(height);
        const auto spare =
            std::find_if(state.sparePixels.begin(), state.sparePixels.end(),
                         [&](const std::vector<UInt8>& pixels) { return pixels.size() == bytes; });
        if (spare != state.sparePixels.end()) {
            world->pixels = std::move(*spare);
            state.sparePixels.erase(spare);
        }
        world->pixels.assign(bytes, 0xFF);
        PixMap& map = world->pixMap;
        map.baseAddr = reinterpret_cast<Ptr>(world->pixels.data());
        map.rowBytes = SInt16(rowBytes);
        map.bounds = *boundsRect;
        map.pixelSize = pixelDepth;
        state.worlds.push_back(std::move(world));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    *offscreenGWorld = state.worlds.back().get();
    GWorldHook().Made();
    return noErr;
}

void DisposeGWorld(GWorldPtr offscreenGWorld) {
    QuickDrawState& state = State();
    const auto found =
        std::find_if(state.worlds.begin(), state.worlds.end(),
                     [&](const auto& world) { return world.get() == offscreenGWorld; });
    if (found == state.worlds.end()) return;
    if (state.current == offscreenGWorld) {
        state.current = &state.screen;
        state.currentDevice = nullptr;
    }
    if (state.sparePixels.size() == kSparePixelBuffers)
        state.sparePixels.erase(state.sparePixels.begin());
    state.sparePixels.push_back(std::move((*found)->pixels));
    state.worlds.erase(found);
    GWorldHook().Freed();
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh) {
    if (port != nullptr) *port = State().current;
    if (gdh != nullptr) *gdh = State().currentDevice;
}

void SetGWorld(CGrafPtr port, GDHandle gdh) {
    if (!IsPort(port)) return;
    State().current = port;
    State().currentDevice = gdh;
}

void DrawPicture(PicHandle myPicture, const Rect* dstRect) {
    if (myPicture == nullptr || dstRect == nullptr || Width(*dstRect) <= 0 || Height(*dstRect) <= 0)
        return;
    GrafPort* port = State().current;
    if (port == &State().screen) return;
    const Handle data = reinterpret_cast<Handle>(myPicture);
    const Size size = GetHandleSize(data);
    if (MemError() != noErr || *data == nullptr) return;
    const DecodedPicture* picture =
        Decoded(std::span<const UInt8>(reinterpret_cast<const UInt8*>(*data), std::size_t(size)));
    if (picture == nullptr) return;
    for (const PictureBits& bits : picture->bits)
        DrawBits(bits, picture->frame, *dstRect, port->pixMap);
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld) {
    if (offscreenGWorld == &State().screen || !IsPort(offscreenGWorld)) return nullptr;
    return &offscreenGWorld->pixMapPtr;
}

const PixMap* PixMapOfLiveWorld(PixMapHandle pm) {
    const auto& worlds = State().worlds;
    const auto found = std::find_if(worlds.begin(), worlds.end(),
                                    [&](const auto& world) { return &world->pixMapPtr == pm; });
    return found != worlds.end() ? &(*found)->pixMap : nullptr;
}

LiveObjectHook& GWorldHook() {
    static auto* hook = new LiveObjectHook;
    return *hook;
}
