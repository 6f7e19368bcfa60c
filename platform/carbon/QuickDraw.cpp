#include "carbon/QuickDraw.h"

#include "carbon/Resources.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <vector>

struct GrafPort {
    PixMap pixMap;
    PixMapPtr pixMapPtr = &pixMap; // the master pointer behind the world's PixMapHandle
};

namespace {

struct QuickDrawState {
    GrafPort screen;
    std::vector<std::unique_ptr<GrafPort>> worlds;
    CGrafPtr current = &screen;
    GDHandle currentDevice = nullptr;
    long failAfter = 0;
};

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

bool IsValidDepth(SInt16 depth) {
    constexpr SInt16 kDepths[] = {1, 2, 4, 8, 16, 32};
    return std::find(std::begin(kDepths), std::end(kDepths), depth) != std::end(kDepths);
}

bool IsEmpty(const Rect& rect) {
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

bool Meet(const Rect& a, const Rect& b) {
    return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

} // namespace

PicHandle GetPicture(SInt16 pictureID) {
    return reinterpret_cast<PicHandle>(GetResource(FourCC("PICT"), pictureID));
}

QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle /*cTable*/, GDHandle /*aGDevice*/, GWorldFlags /*flags*/) {
    if (offscreenGWorld == nullptr) return paramErr;
    *offscreenGWorld = nullptr;
    if (boundsRect == nullptr || !IsValidDepth(pixelDepth) || IsEmpty(*boundsRect)) return paramErr;
    QuickDrawState& state = State();
    if (state.failAfter > 0 && --state.failAfter == 0) return memFullErr;
    try {
        auto world = std::make_unique<GrafPort>();
        world->pixMap.bounds = *boundsRect;
        world->pixMap.pixelSize = pixelDepth;
        state.worlds.push_back(std::move(world));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    *offscreenGWorld = state.worlds.back().get();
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
    state.worlds.erase(found);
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
    if (myPicture == nullptr || dstRect == nullptr || IsEmpty(*dstRect)) return;
    PixMap& target = State().current->pixMap;
    if (State().current != &State().screen && !Meet(*dstRect, target.bounds)) return;
    const Handle data = reinterpret_cast<Handle>(myPicture);
    const Size size = GetHandleSize(data);
    if (MemError() != noErr || *data == nullptr) return;
    auto content = ParsePicture(
        std::span<const UInt8>(reinterpret_cast<const UInt8*>(*data), std::size_t(size)));
    if (content) target.drawn = std::move(*content);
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

long LiveGWorldCount() {
    return long(State().worlds.size());
}

void FailNewGWorldCall(long callsFromNow) {
    State().failAfter = std::max(callsFromNow, 0L);
}
