// The Dock badge pictures, made from the PNG sources in badges/: signal bars over a modem, in
// the colour of the level, and a no-modem picture. Each source gives an image picture (its
// colours) and the mask picture after it (its alpha).

#include "resources/KolvexResources.h"

#include "tools/resourcebuilder/PictureData.h"
#include "tools/resourcebuilder/PngImage.h"

#include <stdexcept>

namespace kolvexres {
namespace {

struct BadgeSource {
    ResIDT imageID;
    const char* file;
};

constexpr BadgeSource kBadgeSources[] = {
    {kNoModemPictureID, "no-modem.png"},       {kFirstLevelPictureID, "level-0.png"},
    {kFirstLevelPictureID + 2, "level-1.png"}, {kFirstLevelPictureID + 4, "level-2.png"},
    {kFirstLevelPictureID + 6, "level-3.png"}, {kFirstLevelPictureID + 8, "level-4.png"},
};

} // namespace

std::string BadgeSourcePath(ResIDT inImageID) {
    for (const BadgeSource& source : kBadgeSources) {
        if (source.imageID == inImageID) return std::string(KOLVEX_BADGE_DIR "/") + source.file;
    }
    throw std::out_of_range("no badge source for picture " + std::to_string(inImageID));
}

void WriteBadgePictures(ResourceFileWriter& ioWriter) {
    for (const BadgeSource& source : kBadgeSources) {
        const PngImage image = ReadPngImage(BadgeSourcePath(source.imageID));
        if (image.width != kBadgeSize || image.height != kBadgeSize)
            throw std::runtime_error(BadgeSourcePath(source.imageID) + ": not " +
                                     std::to_string(kBadgeSize) + " pixels square");
        ioWriter.AddPicture(source.imageID, ImagePictureData(image));
        ioWriter.AddPicture(ResIDT(source.imageID + 1), MaskPictureData(image));
    }
}

} // namespace kolvexres
