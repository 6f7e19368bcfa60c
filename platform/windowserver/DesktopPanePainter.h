#pragma once
// One pane of a window as its kind asks, and the zones a click on it can hit. Coordinates
// are the window's content coordinates (the frames of the display list).

#include "platform/windowserver/DesktopPainter.h"

#include <cairo.h>
#include <vector>

// Whether the view's focused or pressed pane (0: none) is this pane.
inline bool DesktopViewMarks(FourCharCode viewPane, const DisplayPane& pane) {
    return viewPane != 0 && viewPane == pane.paneID;
}

void PaintDesktopPane(cairo_t* cr, const DisplayPane& pane, bool focused, bool pressed);

// The pane's zones moved down by `top`: an enabled button, each tab of an enabled selector.
void AddDesktopPaneZones(const DisplayWindow& window, const DisplayPane& pane, int top,
                         std::vector<DesktopHitZone>& zones);

// One box a tab of a selector, the tabs side by side in the middle of its frame; tabs that do
// not fit are cut off at its right edge, and those beyond it left out.
std::vector<Rect> DesktopTabBoxes(const DisplayPane& pane);
