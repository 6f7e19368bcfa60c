#include "windowserver/DockTile.h"

#include <utility>

namespace {

DockTileImage& CurrentDockTileImage() {
    static DockTileImage sImage;
    return sImage;
}

} // namespace

void SetDockTileImage(DockTileImage image) {
    CurrentDockTileImage() = std::move(image);
}

const DockTileImage& GetDockTileImage() {
    return CurrentDockTileImage();
}
