#include "platform/windowserver/DockTile.h"

#include <algorithm>
#include <utility>

namespace {

// A badge shows a few images in turn: one shown again is the one kept from before, so that
// those who keep what they made of an image know it by its pointer.
constexpr std::size_t kRecentImages = 8;

struct DockTileState {
    std::shared_ptr<const DockTileImage> image = std::make_shared<const DockTileImage>();
    std::vector<std::shared_ptr<const DockTileImage>> recent; // the last shown first
    std::uint64_t changes = 0;
};

DockTileState& State() {
    static DockTileState sState;
    return sState;
}

} // namespace

void SetDockTileImage(DockTileImage image) {
    DockTileState& state = State();
    if (image == *state.image) return;
    std::vector<std::shared_ptr<const DockTileImage>>& recent = state.recent;
    const auto known = std::find_if(recent.begin(), recent.end(),
                                    [&](const auto& shown) { return *shown == image; });
    if (known != recent.end()) {
        state.image = *known;
        recent.erase(known);
    } else {
        state.image = std::make_shared<const DockTileImage>(std::move(image));
        if (recent.size() == kRecentImages) recent.pop_back();
    }
    recent.insert(recent.begin(), state.image);
    ++state.changes;
}

void SetDockTileImage(int width, int height, std::span<const UInt8> rgba) {
    const DockTileImage& image = *State().image;
    if (image.width == width && image.height == height &&
        std::equal(rgba.begin(), rgba.end(), image.rgba.begin(), image.rgba.end()))
        return;
    SetDockTileImage({width, height, std::vector<UInt8>(rgba.begin(), rgba.end())});
}

const DockTileImage& GetDockTileImage() {
    return *State().image;
}

std::shared_ptr<const DockTileImage> SharedDockTileImage() {
    return State().image;
}

std::uint64_t DockTileImageChanges() {
    return State().changes;
}
