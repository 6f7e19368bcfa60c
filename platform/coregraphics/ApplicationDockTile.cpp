/*
 * Hands out Dock tile drawing contexts kept in a set, counts the clears made on them, and passes
 * image pixels on to the window server. Only contexts found in the set are cleared or ended, so
 * ended or foreign contexts are ignored.
 */
#include "platform/coregraphics/ApplicationDockTile.h"

#include "platform/coregraphics/CoreGraphicsHooks.h"
#include "platform/windowserver/DockTile.h"

#include <unordered_set>

struct CGContext {};

namespace {

constinit LiveObjectHook gDockTileContextHook;

struct DockTileState {
    std::unordered_set<CGContextRef> contexts;
    long clears = 0;
};

DockTileState& State() {
    // Created once and never deleted.
    static auto* state = new DockTileState;
    return *state;
}

} // namespace

CGContextRef BeginCGContextForApplicationDockTile() {
    auto* context = new CGContext;
    State().contexts.insert(context);
    DockTileContextHook().Made();
    return context;
}

void EndCGContextForApplicationDockTile(CGContextRef inContext) {
    // Erase finds nothing for null, unknown or already ended contexts, so each context is deleted
    // and counted only once.
    if (State().contexts.erase(inContext) == 0) return;
    delete inContext;
    DockTileContextHook().Freed();
}

// The tile's drawing is not kept here, only that it was cleared; the tile image stays.
void CGContextClearRect(CGContextRef c, CGRect /*rect*/) {
    if (State().contexts.contains(c)) ++State().clears;
}

OSStatus SetApplicationDockTileImage(CGImageRef inImage) {
    // A null or released image is refused here, and the current tile image stays in place.
    if (!CGImageIsLive(inImage)) return paramErr;
    SetDockTileImage(int(CGImageGetWidth(inImage)), int(CGImageGetHeight(inImage)),
                     CGImageGetRGBA(inImage));
    return noErr;
}

LiveObjectHook& DockTileContextHook() {
    return gDockTileContextHook;
}

long DockTileClearCount() {
    return State().clears;
}
