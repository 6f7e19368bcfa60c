#pragma once
// The desktop's text resolution, from the X resource database's Xft.dpi as desktops set it:
// the desktop screen draws everything at this many pixels for each of the framework's, so the
// text has its size in points and the windows fit their content.

#include <optional>
#include <string_view>

inline constexpr double kDefaultDpi = 96;

// The scale for an Xft.dpi value: 1 where none is set, or where it is no number of dots per
// inch from 48 to 384 (half to four times the usual).
double ScaleForXftDpi(std::optional<std::string_view> value);
