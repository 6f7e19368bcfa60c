#pragma once
// Breaks a text into the lines that a pane of a given width shows: at '\r', '\n' (and "\r\n")
// and else between words; a word wider than a whole line is cut where the line ends.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width of a piece of text, in whatever unit the screen lays text out (cells, pixels).
using TextMeasure = std::function<int(std::string_view)>;

// Lines no wider than inWidth as inMeasure counts; an empty text is no line. Blanks between
// words at a break are dropped; a line's leading blanks (indentation) are kept.
std::vector<std::string> WrapText(std::string_view inText, int inWidth,
                                  const TextMeasure& inMeasure);

// The same with one column a byte, as a terminal shows the text.
std::vector<std::string> WrapText(std::string_view inText, int inColumns);
