#include "platform/carbon/QuickDraw.h"

#include "platform/carbon/PictureDrawing.h"
#include "platform/carbon/PictureRendering.h"
#include "platform/carbon/QuickDrawHook.h"
#include "platform/carbon/RecordedPicture.h"
#include "platform/carbon/RectSize.h"
#include "platform/carbon/Resources.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <vector>

struct GrafPort {
    PixMap pixMap;
    PixMapPtr pixMapPtr = &pixMap; // the master pointer behind the world's PixMapHandle
    std::vector<UInt8> pixels;
    // White but not yet written so: a picture that covers the world writes every pixel anyway.
    bool whitePending = false;
};

namespace {

constinit LiveObjectHook gGWorldHook;

constexpr SInt16 kWorldDepth = 32;
constexpr int kBytesPerPixel = 4;

// A small picture as it was read, with the bytes it was read from, and what it drew last
// where it drew few enough pixels.
struct KeptPicture {
    std::vector<UInt8> bytes;
    RecordedPicture picture;
    PictureRendering rendering;
};

struct QuickDrawState {
    GrafPort screen;
    std::vector<std::unique_ptr<GrafPort>> worlds;
    CGrafPtr current = &screen;
    GDHandle currentDevice = nullptr;
    // The pixels of worlds disposed of, for the next worlds of their size: the Dock badge makes
    // and disposes of two on every poll.
    std::vector<std::vector<UInt8>> sparePixels;
    // The small pictures last drawn: the badge draws the same few again and again.
    std::vector<KeptPicture> keptPictures;
};

// Enough for the badge's twelve pictures, and for each pixel buffer of its two worlds. A
// picture is kept only while small, as the badge's of 128 by 128 are, and what it drew only
// while it wrote as few pixels, so that the pictures kept hold a few megabytes at most.
constexpr std::size_t kKeptPictures = 16;
constexpr std::size_t kKeptPicturePixels = 256 * 256;
constexpr std::size_t kSparePixelBuffers = 2;

// A new world's white, written before anything looks at its pixels or draws only a part.
void MakeWhite(GrafPort& world) {
    if (!world.whitePending) return;
    std::fill(world.pixels.begin(), world.pixels.end(), UInt8(0xFF));
    world.whitePending = false;
}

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

// The picture of these bytes when it is among the last drawn, else null.
KeptPicture* KnownPicture(std::span<const UInt8> bytes) {
    for (KeptPicture& kept : State().keptPictures)
        if (std::equal(kept.bytes.begin(), kept.bytes.end(), bytes.begin(), bytes.end()))
            return &kept;
    return nullptr;
}

// The picture of these bytes, read and kept among the last drawn in place of the one drawn
// longest ago; null when it is not a picture of at most kKeptPicturePixels.
KeptPicture* KeepPicture(std::span<const UInt8> bytes) {
    RecordedPicture picture(kKeptPicturePixels);
    if (!ReadPicture(bytes, picture, PictureRows::kDecoded)) return nullptr;
    std::vector<KeptPicture>& kept = State().keptPictures;
    if (kept.size() == kKeptPictures) kept.erase(kept.begin());
    kept.push_back({std::vector<UInt8>(bytes.begin(), bytes.end()), std::move(picture), {}});
    return &kept.back();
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
    const int width = RectWidth(*boundsRect);
    const int height = RectHeight(*boundsRect);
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
        world->pixels.resize(bytes);
        world->whitePending = true;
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
    if (myPicture == nullptr || dstRect == nullptr || RectWidth(*dstRect) <= 0 ||
        RectHeight(*dstRect) <= 0)
        return;
    GrafPort* port = State().current;
    if (port == &State().screen) return;
    const Handle data = reinterpret_cast<Handle>(myPicture);
    const Size size = GetHandleSize(data);
    if (MemError() != noErr || *data == nullptr) return;
    const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*data), std::size_t(size));
    KeptPicture* kept = KnownPicture(bytes);
    // Drawn here before: the same pixels again, with nothing to check.
    if (kept != nullptr && kept->rendering.Fits(*dstRect, port->pixMap)) {
        if (!kept->rendering.CoversAll()) MakeWhite(*port);
        port->whitePending = false;
        kept->rendering.DrawInto(port->pixMap);
        return;
    }
    // Checked whole first, so that a damaged picture, or one of too much work, draws nothing.
    PictureDrawing check(*dstRect, port->pixMap);
    if (!(kept != nullptr ? kept->picture.Replay(check, PictureRows::kChecked)
                          : ReadPicture(bytes, check, PictureRows::kChecked)))
        return;
    if (kept == nullptr && check.DecodedPixels() <= kKeptPicturePixels) kept = KeepPicture(bytes);
    PictureRendering* rendering = nullptr;
    if (kept != nullptr && check.WrittenPixels() <= kKeptPicturePixels) {
        rendering = &kept->rendering;
        rendering->Begin(*dstRect, port->pixMap, std::size_t(check.WrittenPixels()));
    }
    MakeWhite(*port);
    PictureDrawing drawing(*dstRect, port->pixMap, rendering);
    if (kept != nullptr)
        kept->picture.Replay(drawing, PictureRows::kDecoded);
    else
        ReadPicture(bytes, drawing, PictureRows::kDecoded);
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld) {
    if (offscreenGWorld == &State().screen || !IsPort(offscreenGWorld)) return nullptr;
    MakeWhite(*offscreenGWorld);
    return &offscreenGWorld->pixMapPtr;
}

const PixMap* PixMapOfLiveWorld(PixMapHandle pm) {
    const auto& worlds = State().worlds;
    const auto found = std::find_if(worlds.begin(), worlds.end(),
                                    [&](const auto& world) { return &world->pixMapPtr == pm; });
    if (found == worlds.end()) return nullptr;
    MakeWhite(**found);
    return &(*found)->pixMap;
}

LiveObjectHook& GWorldHook() {
    return gGWorldHook;
}
