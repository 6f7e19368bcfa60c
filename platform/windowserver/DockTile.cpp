#include "platform/windowserver/DockTile.h"

#include <algorithm>
#include <utility>

namespace {

struct DockTileState {
    DockTileImage image;
    std::uint64_t changes = 0;
};

DockTileState& State() {
    static DockTileState sState;
    return sState;
}

} // namespace

void SetDockTileImage(DockTileImage image) {
    DockTileState& state = State();
    if (image == state.image) return;
    state.image = std::move(image);
    ++state.changes;
}

void SetDockTileImage(int width, int height, std::span<const UInt8> rgba) {
    const DockTileImage& image = State().image;
    if (image.width == width && image.height == height &&
        std::equal(rgba.begin(), rgba.end(), image.rgba.begin(), image.rgba.end()))
        return;
    SetDockTileImage({width, height, std::vector<UInt8>(rgba.begin(), rgba.end())});
}

const DockTileImage& GetDockTileImage() {
    return State().image;
}

std::uint64_t DockTileImageChanges() {
    return State().changes;
}
