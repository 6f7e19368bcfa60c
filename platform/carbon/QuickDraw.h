#pragma once
// QuickDraw: pictures from the resource file and off-screen drawing worlds. A world's pixel map
// holds what was drawn into it: the content of the last picture drawn (PictureFormat.h). A
// picture whose data is damaged draws nothing and never fails.

#include "carbon/MacMemory.h"
#include "carbon/PictureFormat.h"

#include <optional>

using QDErr = OSErr;
using GWorldFlags = UInt32;

// A 'PICT' resource's handle; release it with ReleaseResource(reinterpret_cast<Handle>(pic)).
struct Picture;
using PicPtr = Picture*;
using PicHandle = PicPtr*;

struct PixMap {
    Rect bounds;
    SInt16 pixelSize = 0;                // bits per pixel
    std::optional<PictureContent> drawn; // nothing until a picture is drawn into the world
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMapPtr*;

// Drawing ports: the screen's, which is current at start, and off-screen worlds.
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

// GetResource('PICT', pictureID): the picture from the current resource file or one below it,
// or nullptr (ResError tells why).
PicHandle GetPicture(SInt16 pictureID);

// A new off-screen world of pixelDepth bits (1, 2, 4, 8, 16 or 32) over boundsRect, with
// nothing drawn. noErr and *offscreenGWorld set; paramErr for a null argument, another depth or
// an empty rectangle; memFullErr when memory is short. *offscreenGWorld is nullptr on failure.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags);
// Frees the world and its pixel map. When it was current, the screen's port becomes current.
// A null or unknown pointer is ignored.
void DisposeGWorld(GWorldPtr offscreenGWorld);

// The current port and its device.
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
// Makes port current; a null or unknown port is ignored.
void SetGWorld(CGrafPtr port, GDHandle gdh);

// Draws the picture into the current port, where dstRect meets the port's bounds: the port's
// pixel map then holds the picture's content. Nothing is drawn for a null picture or
// rectangle, an empty rectangle, one outside the port, or damaged picture data.
void DrawPicture(PicHandle myPicture, const Rect* dstRect);

// The world's pixel map, valid while the world lives; nullptr for a null or unknown world.
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);

// The pixel map behind pm when it is the pixel map of a world that is still alive, else nullptr;
// never reads through a stale handle.
const PixMap* PixMapOfLiveWorld(PixMapHandle pm);

// For tests: off-screen worlds alive now, so a leak shows.
long LiveGWorldCount();
// For tests: the NewGWorld call numbered callsFromNow, counting from now (1 is the next one),
// fails with memFullErr; 0 cancels.
void FailNewGWorldCall(long callsFromNow);
