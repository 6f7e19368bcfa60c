#pragma once
// Resource Manager. A resource file here is an ordinary file whose whole content is a
// resource fork in the published format. Open files form a chain: the file opened last is
// on top; the application's own file, opened first, is at the bottom.

#include "platform/carbon/MacMemory.h"

using ResFileRefNum = SInt16;

enum : SInt8 {
    fsCurPerm = 0,
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3,
};

// Creates an empty resource file; fails with dupFNErr when the file exists.
void CreateResFile(const char* path, OSType creator, OSType fileType);
// Opens the file, puts it on top of the chain and makes it current. -1 on failure.
ResFileRefNum OpenResFile(const char* path, SInt8 permission);
// Closes the file; when it was opened for writing, its changes are written atomically. A file
// opened read-only takes changes in memory only, and closing it drops them.
void CloseResFile(ResFileRefNum refNum);
// Writes the changes of a file opened for writing without closing it; wrPermErr when it was
// opened read-only. A failed write leaves the file as it was and the changes pending.
void UpdateResFile(ResFileRefNum refNum);

ResFileRefNum CurResFile();
void UseResFile(ResFileRefNum refNum);

// The resource in the current file alone.
Handle Get1Resource(ResType type, ResIDType id);
// The resource in the current file or any file below it in the chain.
Handle GetResource(ResType type, ResIDType id);
SInt16 Count1Resources(ResType type);

// Makes data a resource of the current file; the file's map owns the block from then on.
// addResFailed (and the block stays the caller's) when the type and ID are taken.
void AddResource(Handle data, ResType type, ResIDType id, ConstStr255Param name);
// Takes the resource out of its file's map; the block becomes the caller's.
void RemoveResource(Handle resource);
// Marks the resource's data as changed, to be written with the file.
void ChangedResource(Handle resource);
// Writes a changed resource's data now (here: at the next update or close).
void WriteResource(Handle resource);
// Frees the resource's block; the next Get reads it again. A changed resource stays until it
// is written (resAttrErr).
void ReleaseResource(Handle resource);
void GetResInfo(Handle resource, ResIDType* id, ResType* type, Str255 name);

// The result of the last Resource Manager call.
OSErr ResError();

// Item index (from 1) of the 'STR#' list strListID, or the empty string.
void GetIndString(Str255 theString, ResIDType strListID, SInt16 index);
