#pragma once
// The visual that the desktop screen draws with: TrueColor of 24 or 32 bits where the server
// offers it (the root's own first), else the deepest TrueColor visual, whose pixels are then
// converted; no visual at all where the server has no TrueColor one (an 8-bit PseudoColor
// screen with nothing else), since then the colours could not be shown.

#include <xcb/xcb.h>

#include <optional>
#include <vector>

struct X11Visual {
    xcb_visualtype_t type{};
    uint8_t depth = 0;
};

// The visuals of a screen, each with its depth.
std::vector<X11Visual> OfferedVisuals(const xcb_screen_t& screen);

std::optional<X11Visual> ChooseVisual(const std::vector<X11Visual>& offered,
                                      xcb_visualid_t rootVisual);

// Whether the visual takes this machine's 32-bit xRGB words as they are (as a 24- or 32-bit
// TrueColor screen of a local server does): bitsPerPixel is the server's for its depth.
bool TakesNativePixels(const X11Visual& visual, int bitsPerPixel, bool serverLsbFirst);
