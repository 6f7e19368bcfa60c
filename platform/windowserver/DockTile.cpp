#include "windowserver/DockTile.h"

#include <utility>

namespace {

std::string& DockTileDescription() {
    static std::string sDescription;
    return sDescription;
}

} // namespace

void SetDockTileDescription(std::string description) {
    DockTileDescription() = std::move(description);
}

std::string GetDockTileDescription() {
    return DockTileDescription();
}
