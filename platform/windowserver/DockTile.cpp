#include "windowserver/DockTile.h"

#include <utility>

namespace {

std::string& DockTileDescription() {
    static std::string sDescription;
    return sDescription;
}

DockTileImage& CurrentDockTileImage() {
    static DockTileImage sImage;
    return sImage;
}

} // namespace

void SetDockTileDescription(std::string description) {
    DockTileDescription() = std::move(description);
}

std::string GetDockTileDescription() {
    return DockTileDescription();
}

void SetDockTileImage(DockTileImage image) {
    CurrentDockTileImage() = std::move(image);
}

const DockTileImage& GetDockTileImage() {
    return CurrentDockTileImage();
}
