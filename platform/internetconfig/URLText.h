#pragma once
// Finding a URL in a text and a selection, as pure functions.

#include <optional>
#include <string>
#include <string_view>

struct FoundURL {
    std::size_t start = 0; // the URL's place in the text, scheme given by a hint excluded
    std::size_t end = 0;
    std::string url;

    bool operator==(const FoundURL&) const = default;
};

// The URL in text[selStart, selEnd), as ICLaunchURL gives (InternetConfig.h); the selection lies
// inside the text. nullopt when there is none.
std::optional<FoundURL> FindURL(std::string_view text, std::size_t selStart, std::size_t selEnd,
                                std::string_view hint);

// The URL with its blanks and non-ASCII bytes percent-encoded, for an opener that takes one
// argument: "file:///My App" gives "file:///My%20App".
std::string EncodeURLForOpener(std::string_view url);
