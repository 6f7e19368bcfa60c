/*
 * Replaces the application's Dock tile image with a masked picture. The tile is cleared first.
 * Then the two picture resources are drawn into two offscreen worlds of the same size, and the two
 * pixel maps are joined into one image, which becomes the tile's image. If either picture or
 * either world is missing, no image is made or set. Every world, resource and tile context that
 * was obtained is given back before returning.
 */
#include "app/KolvexAppWindow.h"

#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/Resources.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace {

// Used for both the clear rectangle and the world bounds, so the picture and mask pixel maps
// always have the same dimensions.
constexpr SInt16 kTileSize = 128;
constexpr SInt16 kWorldDepth = 32;

} // namespace

void KolvexAppWindow::drawTileBadge_KOLVEX(int inPictID, int inMaskID) {
    CGContextRef tile = BeginCGContextForApplicationDockTile();
    // Cleared before anything can fail, so a failed badge still counts one clear.
    if (tile != nullptr) CGContextClearRect(tile, CGRectMake(0, 0, kTileSize, kTileSize));

    PicHandle picture = GetPicture(SInt16(inPictID));
    PicHandle mask = GetPicture(SInt16(inMaskID));

    const Rect bounds{0, 0, kTileSize, kTileSize};
    GWorldPtr pictureWorld = nullptr;
    GWorldPtr maskWorld = nullptr;
    NewGWorld(&pictureWorld, kWorldDepth, &bounds, nullptr, nullptr, 0);
    NewGWorld(&maskWorld, kWorldDepth, &bounds, nullptr, nullptr, 0);

    if (picture != nullptr && mask != nullptr && pictureWorld != nullptr && maskWorld != nullptr) {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        // Each picture is drawn with its own world current. The saved port and device are restored
        // before the pixel maps are read.
        SetGWorld(pictureWorld, nullptr);
        DrawPicture(picture, &bounds);
        SetGWorld(maskWorld, nullptr);
        DrawPicture(mask, &bounds);
        SetGWorld(savedPort, savedDevice);

        CGImageRef image = nullptr;
        // The first pixel map gives the colours and the second the mask. The image is released as
        // soon as the tile has been given it.
        CreateCGImageFromPixMaps(GetGWorldPixMap(pictureWorld), GetGWorldPixMap(maskWorld), &image);
        if (image != nullptr) {
            SetApplicationDockTileImage(image);
            CGImageRelease(image);
        }
    }

    if (pictureWorld != nullptr) DisposeGWorld(pictureWorld);
    if (maskWorld != nullptr) DisposeGWorld(maskWorld);
    if (picture != nullptr) ReleaseResource(reinterpret_cast<Handle>(picture));
    if (mask != nullptr) ReleaseResource(reinterpret_cast<Handle>(mask));
    // Ended last, after the worlds and resources, on every path that began it.
    if (tile != nullptr) EndCGContextForApplicationDockTile(tile);
}
