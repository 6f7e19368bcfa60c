#pragma once
// Colours and sizes of the desktop screen's look, in one place.

#include <cairo.h>

struct DesktopColour {
    double red = 0;
    double green = 0;
    double blue = 0;

    // Halfway to the window's background: how disabled things look.
    DesktopColour Dimmed() const;
    void Use(cairo_t* cr) const { cairo_set_source_rgb(cr, red, green, blue); }
};

namespace DesktopLook {

inline constexpr DesktopColour kWindow{0.925, 0.925, 0.925};
inline constexpr DesktopColour kInk{0.11, 0.11, 0.11};
inline constexpr DesktopColour kFaintInk{0.45, 0.45, 0.45}; // key equivalents
inline constexpr DesktopColour kHighlightInk{1, 1, 1};
inline constexpr DesktopColour kAccent{0.21, 0.47, 0.85};
inline constexpr DesktopColour kAccentDark{0.14, 0.35, 0.68};
inline constexpr DesktopColour kBorder{0.62, 0.62, 0.62};
inline constexpr DesktopColour kControlTop{1, 1, 1};
inline constexpr DesktopColour kControlBottom{0.88, 0.88, 0.88};
inline constexpr DesktopColour kPressedTop{0.74, 0.74, 0.74};
inline constexpr DesktopColour kPressedBottom{0.82, 0.82, 0.82};
inline constexpr DesktopColour kOnTop{0.70, 0.79, 0.92};
inline constexpr DesktopColour kOnBottom{0.79, 0.86, 0.96};
inline constexpr DesktopColour kTrough{0.84, 0.84, 0.84};
inline constexpr DesktopColour kMenuBarTop{0.97, 0.97, 0.97};
inline constexpr DesktopColour kMenuBarBottom{0.89, 0.89, 0.89};
inline constexpr DesktopColour kMenu{0.99, 0.99, 0.99};
inline constexpr DesktopColour kSeparator{0.85, 0.85, 0.85};

inline constexpr double kCornerRadius = 4;
inline constexpr int kFocusRing = 2;

} // namespace DesktopLook

// A path of a rectangle with rounded corners, within (x, y, width, height).
void DesktopRoundedRectangle(cairo_t* cr, double x, double y, double width, double height,
                             double radius);
// Fills the current path with a top-to-bottom gradient over [top, bottom].
void DesktopFillGradient(cairo_t* cr, double top, double bottom, DesktopColour from,
                         DesktopColour to);
