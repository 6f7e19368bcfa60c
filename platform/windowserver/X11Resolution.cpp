/*
 * Turns the Xft.dpi resource text into the desktop's scale against the usual dpi.
 */
#include "platform/windowserver/X11Resolution.h"

#include <charconv>

double ScaleForXftDpi(std::optional<std::string_view> value) {
    constexpr double kLeast = 48;
    constexpr double kMost = 384;
    if (!value) return 1;
    double dpi = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, dpi);
    // The whole text must parse as one number within the range.
    if (error != std::errc() || stop != end || !(dpi >= kLeast && dpi <= kMost)) return 1;
    return dpi / kDefaultDpi;
}
