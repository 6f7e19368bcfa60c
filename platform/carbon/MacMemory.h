#pragma once
// Memory Manager: relocatable blocks reached through handles.

#include "platform/carbon/CarbonTypes.h"

using Ptr = char*;
using Handle = char**;
using Size = long;

// Adds master pointers for moreMasters blocks of 64; here it only records the call.
void InitializeHeap(short moreMasters);

// A new block of the given size, zero-filled, or nullptr (MemError memFullErr).
Handle NewHandle(Size byteCount);
// Frees the block; a null handle is ignored.
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
// Resizes the block, keeping its content; MemError tells whether it worked.
void SetHandleSize(Handle h, Size newSize);
// The result of the last Memory Manager call.
OSErr MemError();
