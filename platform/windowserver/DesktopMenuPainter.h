#pragma once
// The menu bar along the window's top, and an open menu in a window of its own.

#include "platform/windowserver/DesktopPainter.h"

#include <cairo.h>
#include <vector>

// Adds a MenuOpening zone for each title; paints only where the clip meets the bar.
void PaintDesktopMenuBar(cairo_t* cr, const std::vector<DisplayMenu>& menus, int openMenu,
                         int windowWidth, std::vector<DesktopHitZone>& zones);

// The menu laid out as DesktopMenuLayout gives, at cr's origin; adds a Command zone for each
// enabled item.
void PaintDesktopMenu(cairo_t* cr, const DisplayMenu& menu, int highlighted, int titleWidth,
                      std::vector<DesktopHitZone>& zones);
