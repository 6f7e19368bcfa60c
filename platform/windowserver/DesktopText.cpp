/*
 * Lays out, measures and prepares text for drawing with Pango on cairo, using one family at a
 * fixed pixel size in regular, bold and condensed forms. Shared gives each thread its own
 * instance, whose context carries fixed font options and a fixed resolution. Every layout's text
 * first passes through DesktopDisplayText, and Width caches its measurements per weight, so texts
 * painted again and again are measured once.
 */
#include "platform/windowserver/DesktopText.h"

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr int kFontPixels = 12;
constexpr char kAppleMark = 0x14;
constexpr const char* kAppleMenuSymbol = "\u2630";

// Returns a new description that the caller must free; the constructor keeps three of them and the
// destructor frees them. The size is absolute, in Pango units, so kFontPixels means pixels
// whatever the resolution.
PangoFontDescription* Font(PangoWeight weight, PangoStretch stretch = PANGO_STRETCH_NORMAL) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_absolute_size(font, kFontPixels * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    pango_font_description_set_stretch(font, stretch);
    return font;
}

} // namespace

DesktopText& DesktopText::Shared() {
    // thread_local builds one instance per thread on first use and destroys it when the thread
    // ends.
    thread_local DesktopText text;
    return text;
}

DesktopText::DesktopText()
    : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      mRegular(Font(PANGO_WEIGHT_NORMAL)), mBold(Font(PANGO_WEIGHT_BOLD)),
      mCondensed(Font(PANGO_WEIGHT_NORMAL, PANGO_STRETCH_CONDENSED)) {
    // Font options and resolution are set before the line height is measured, so that measurement
    // uses the same settings as every later layout.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(mContext, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(mContext, 96);
    // "Ag" has both a capital and a descender, so its height spans a full line.
    mLineHeight = Height(Layout("Ag").get());
}

DesktopText::~DesktopText() {
    // Freed in the reverse order of creation.
    pango_font_description_free(mCondensed);
    pango_font_description_free(mBold);
    pango_font_description_free(mRegular);
    g_object_unref(mContext);
}

DesktopLayout DesktopText::Layout(std::string_view text, bool bold, int wrapWidth) const {
    DesktopLayout layout(pango_layout_new(mContext));
    pango_layout_set_font_description(layout.get(), bold ? mBold : mRegular);
    // The converted text lives in a local string; pango_layout_set_text copies it, so it may go
    // out of scope.
    const std::string shown = DesktopDisplayText(text);
    pango_layout_set_text(layout.get(), shown.data(), int(shown.size()));
    if (wrapWidth > 0) {
        // Width is given in Pango units. Word-char wrapping breaks between words, and inside a
        // word only when that word alone is too wide.
        pango_layout_set_width(layout.get(), wrapWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

DesktopLayout DesktopText::Fitted(std::string_view text, int width) const {
    DesktopLayout layout = Layout(text);
    // Only the regular width decides. The condensed layout is not measured again, so a long enough
    // line can still be wider than width.
    if (Width(layout.get()) > width) pango_layout_set_font_description(layout.get(), mCondensed);
    return layout;
}

int DesktopText::Width(std::string_view text, bool bold) const {
    // A screen shows a few dozen texts; the cache starts again should one show many more.
    constexpr std::size_t kMostKept = 1024;
    // Regular and bold widths are cached apart because the same text measures differently in each.
    std::unordered_map<std::string, int>& widths = mWidths[bold ? 1 : 0];
    const std::string key(text);
    if (const auto known = widths.find(key); known != widths.end()) return known->second;
    // At 1024 entries the whole map is emptied rather than one entry evicted, and then the new
    // width is added.
    if (widths.size() >= kMostKept) widths.clear();
    const int width = Width(Layout(text, bold).get());
    widths.emplace(key, width);
    return width;
}

void DesktopText::Show(cairo_t* cr, PangoLayout* layout, double x, double y) {
    // The layout's top left goes at the current point.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

int DesktopText::Width(PangoLayout* layout) {
    int width = 0;
    // Passing null skips the dimension that is not needed.
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
}

int DesktopText::Height(PangoLayout* layout) {
    int height = 0;
    pango_layout_get_pixel_size(layout, nullptr, &height);
    return height;
}

std::string DesktopDisplayText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Works byte by byte, so multi-byte UTF-8 passes through untouched; the unsigned cast
        // keeps high bytes from counting as control characters.
        if (c == kAppleMark)
            shown += kAppleMenuSymbol;
        else if ((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7f)
            shown += ' ';
        else
            shown += c;
    }
    // NUL bytes have already become spaces, so both the length-checked validation and the
    // std::string built from the C string that g_utf8_make_valid returns see the whole text.
    // Invalid bytes are replaced; for example, a lone 0xff becomes the replacement character.
    if (g_utf8_validate(shown.data(), gssize(shown.size()), nullptr)) return shown;
    gchar* valid = g_utf8_make_valid(shown.data(), gssize(shown.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its font caches until the process ends and never frees them; the leak
// checker of sanitizer builds must not count them against the programs that draw text.
extern "C" const char* __lsan_default_suppressions() {
    // Suppresses leak reports whose stacks pass through the Fontconfig library.
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    // Keeps the matched suppressions out of the report printed at exit.
    return "print_suppressions=0";
}
#endif
