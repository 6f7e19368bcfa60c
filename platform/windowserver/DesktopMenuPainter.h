#pragma once
// The menu bar along the window's top and the open menu below its title.

#include "platform/windowserver/DesktopPainter.h"

#include <cairo.h>
#include <vector>

// Adds a MenuOpening zone for each title; paints only where the clip meets the bar.
void PaintDesktopMenuBar(cairo_t* cr, const std::vector<DisplayMenu>& menus, int openMenu,
                         int windowWidth, std::vector<DesktopHitZone>& zones);

// Adds a Command zone for each enabled item; draws nothing when no menu is open or the clip
// does not meet it.
void PaintDesktopOpenMenu(cairo_t* cr, const std::vector<DisplayMenu>& menus,
                          const DesktopView& view, int windowWidth,
                          std::vector<DesktopHitZone>& zones);
