#pragma once
// What libplist cannot take, found in the bytes before they are handed to it: its parsers and
// writers recurse once per level of nesting, and it aborts on a dictionary key that holds a NUL.
// Both checks are loops of their own, so no input can exhaust the stack here either.

#include <cstddef>
#include <string_view>

// Far above any real preference, far below what the stack holds.
inline constexpr std::size_t kMaxPropertyListDepth = 512;

// True when the bytes (a binary property list, or anything else taken as XML) nest at most
// kMaxPropertyListDepth containers deep, hold no NUL where a key could take it (anywhere in
// XML), and, when binary, are a well-formed object table whose references lead nowhere outside
// it, never back into themselves, and whose dictionary keys are strings.
bool IsWithinPropertyListLimits(std::string_view bytes);
