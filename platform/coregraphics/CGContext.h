#pragma once
// Quartz drawing contexts. The only context here is the Dock tile's (ApplicationDockTile.h).

#include "platform/coregraphics/CGGeometry.h"

struct CGContext;
using CGContextRef = CGContext*;

// Clears the context's drawing over rect. A null context is ignored.
void CGContextClearRect(CGContextRef c, CGRect rect);
