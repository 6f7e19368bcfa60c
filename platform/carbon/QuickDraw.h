#pragma once
// QuickDraw: pictures from the resource file and off-screen drawing worlds with pixels. Only
// 32-bit worlds are made (other depths are refused); their pixels are four bytes each, an
// unused byte and then red, green and blue, and a new world is white. Pictures are decoded
// from the version-2 picture format (PictureFormat.h); a picture whose data is damaged draws
// nothing and never fails.

#include "platform/carbon/MacMemory.h"

#include <cstdint>

using QDErr = OSErr;
using GWorldFlags = UInt32;

// A 'PICT' resource's handle; release it with ReleaseResource(reinterpret_cast<Handle>(pic)).
struct Picture;
using PicPtr = Picture*;
using PicHandle = PicPtr*;

struct PixMap {
    Ptr baseAddr = nullptr; // the first row's first pixel; rows top first
    SInt16 rowBytes = 0;    // bytes from one row to the next (no flag bits here)
    Rect bounds;
    SInt16 pixelType = 16; // direct pixels
    SInt16 pixelSize = 0;  // bits per pixel
    SInt16 cmpCount = 3;   // red, green, blue
    SInt16 cmpSize = 8;    // bits per component
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMapPtr*;

// Drawing ports: the screen's, which is current at start and has no pixels here, and
// off-screen worlds.
struct GrafPort;
using CGrafPtr = GrafPort*;
using GWorldPtr = CGrafPtr;

// Graphics devices and colour tables are only passed through: here always nullptr.
struct GDevice;
using GDPtr = GDevice*;
using GDHandle = GDPtr*;
struct ColorTable;
using CTabPtr = ColorTable*;
using CTabHandle = CTabPtr*;

// The widest and tallest world.
constexpr int kMaxGWorldSide = 2048;

// GetResource('PICT', pictureID): the picture from the current resource file or one below it,
// or nullptr (ResError tells why).
PicHandle GetPicture(SInt16 pictureID);

// A new off-screen world of 32-bit pixels over boundsRect, all white. noErr and
// *offscreenGWorld set; paramErr for a null argument, another depth, or an empty rectangle or
// one wider or taller than kMaxGWorldSide; memFullErr when memory is short. *offscreenGWorld
// is nullptr on failure.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags);
// Frees the world and its pixels. When it was current, the screen's port becomes current.
// A null or unknown pointer is ignored.
void DisposeGWorld(GWorldPtr offscreenGWorld);

// The current port and its device.
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
// Makes port current; a null or unknown port is ignored.
void SetGWorld(CGrafPtr port, GDHandle gdh);

// The most pixels one picture may take to draw, counting each pixel map's pixels decoded and
// the world's pixels written: two maps of the largest size drawn at their size.
constexpr std::uint64_t kMaxPicturePixelWork = 4 * std::uint64_t(kMaxGWorldSide) * kMaxGWorldSide;

// Draws the picture into the current world: its frame is scaled onto dstRect (nearest pixel),
// and only the pixels inside the picture's clip and the world's bounds change. Nothing is
// drawn for a null picture or rectangle, an empty rectangle, the screen's port, damaged
// picture data, or a picture of more than kMaxPicturePixelWork.
void DrawPicture(PicHandle myPicture, const Rect* dstRect);

// The world's pixel map, valid while the world lives; nullptr for a null or unknown world.
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);

// The pixel map behind pm when it is the pixel map of a world that is still alive, else nullptr;
// never reads through a stale handle.
const PixMap* PixMapOfLiveWorld(PixMapHandle pm);
