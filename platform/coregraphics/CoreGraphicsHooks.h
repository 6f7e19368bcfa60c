#pragma once
// The hooks on Quartz's images and the Dock tile's drawing contexts, for the test support of
// this library (coregraphics/testing/).

#include "platform/fileio/LiveObjectHook.h"

// Told of each image made and released.
LiveObjectHook& CGImageHook();
// Told of each tile context begun and ended.
LiveObjectHook& DockTileContextHook();
