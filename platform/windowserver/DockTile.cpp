#include "platform/windowserver/DockTile.h"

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

const DockTileImage& GetDockTileImage() {
    return State().image;
}

std::uint64_t DockTileImageChanges() {
    return State().changes;
}
