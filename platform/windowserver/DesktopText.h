#pragma once
// Text for the desktop screen, on Pango: one sans font at a fixed pixel size, laid out with
// fixed font options so that sizes measured here match what any cairo surface shows.
// Each thread keeps one Pango context (the font map is per thread); layouts are made per call.

#include <cairo.h>
#include <memory>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>
#include <unordered_map>

struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using DesktopLayout = std::unique_ptr<PangoLayout, LayoutRelease>;

class DesktopText {
public:
    static DesktopText& Shared();

    ~DesktopText();
    DesktopText(const DesktopText&) = delete;
    DesktopText& operator=(const DesktopText&) = delete;

    // One paragraph a line break (`\r`, `\n` or both); wrapped at words when wrapWidth > 0.
    DesktopLayout Layout(std::string_view text, bool bold = false, int wrapWidth = 0) const;
    // One line in the regular font, or in the condensed one where it is wider than `width`
    // (our layouts give a text about 8 pixels a character).
    DesktopLayout Fitted(std::string_view text, int width) const;
    // Measured once a text: the menu titles and tabs are measured on every painting.
    int Width(std::string_view text, bool bold = false) const;
    int LineHeight() const { return mLineHeight; }

    // Draws the layout with its top left at (x, y) in the current source colour.
    static void Show(cairo_t* cr, PangoLayout* layout, double x, double y);
    static int Width(PangoLayout* layout);
    static int Height(PangoLayout* layout);

private:
    DesktopText();

    PangoContext* mContext;
    PangoFontDescription* mRegular;
    PangoFontDescription* mBold;
    PangoFontDescription* mCondensed;
    int mLineHeight = 0;
    mutable std::unordered_map<std::string, int> mWidths[2]; // regular, bold
};

// The framework's text as Pango takes it: valid UTF-8, other control characters as blanks,
// the Apple menu's title character as a menu symbol.
std::string DesktopDisplayText(std::string_view text);
