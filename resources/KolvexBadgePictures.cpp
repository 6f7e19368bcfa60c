// The Dock badge pictures: each image names the modem's state and draws the signal as a row of
// four bars; its mask covers the badge. The glyphs are plain ASCII, so that the badge reads the
// same on any terminal's status line.

#include "KolvexResources.h"

#include "resourcebuilder/PictureData.h"

#include <array>
#include <string>

namespace kolvexres {
namespace {

struct Badge {
    const char* label;
    const char* glyphs;
};

// The no-modem badge, then signal levels 0 to 4.
constexpr std::array<Badge, 6> kBadges = {{
    {"No modem", ""},
    {"No signal", "[....]"},
    {"Poor", "[#...]"},
    {"Fair", "[##..]"},
    {"Good", "[###.]"},
    {"Excellent", "[####]"},
}};

} // namespace

void WriteBadgePictures(ResourceFileWriter& ioWriter) {
    ResIDT pictureID = kNoModemPictureID;
    for (const Badge& badge : kBadges) {
        ioWriter.AddPicture(pictureID++, PictureData(badge.label, badge.glyphs));
        ioWriter.AddPicture(pictureID++, PictureData(std::string(badge.label) + " mask"));
    }
}

} // namespace kolvexres
