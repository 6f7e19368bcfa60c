#pragma once
// For tests of drawing: small pictures in the version-2 format with plain (unpacked) rows of
// 32-bit pixels, as handles that DrawPicture takes.

#include "platform/carbon/MacMemory.h"
#include "platform/carbon/QuickDraw.h"

#include <vector>

// Appends the rectangle top 0, left 0, bottom height, right width.
void AppendPictureRect(std::vector<UInt8>& bytes, int width, int height);

// The start of a width by height picture (frame top 0, left 0): its size, frame, version and
// header, for opcodes to follow.
std::vector<UInt8> PictureStart(int width, int height);

// A width by height picture (frame top 0, left 0) of one DirectBitsRect; pixels are 0x00RRGGBB,
// rows top first.
std::vector<UInt8> PlainPictureBytes(int width, int height, const std::vector<UInt32>& pixels);

// The bytes in a new handle, as a picture; the caller disposes of it with DisposeHandle.
PicHandle NewPictureHandle(const std::vector<UInt8>& bytes);
