#pragma once
// What libplist cannot take, found in the bytes before they are handed to it: its parsers and
// writers recurse once per level of nesting, it aborts on a dictionary key that holds a NUL,
// and its binary parser makes a node of its own for an object at every reference to it, so a
// small file of shared objects can make nodes without bound. Its binary writer takes time that
// grows with the square of the containers it writes, so those are bounded more tightly. The
// checks are loops of their own, so no input can exhaust the stack here either.

#include <cstddef>
#include <string_view>

// Far above any real preference, far below what the stack holds.
inline constexpr std::size_t kMaxPropertyListDepth = 512;
// Far above any real domain: a login list of 100,000 items makes half a million nodes, of
// which 100,002 are containers. What libplist and this layer hold of a million nodes is some
// 300 MB, and writing the containers allowed takes libplist about a second.
inline constexpr std::size_t kMaxPropertyListNodes = std::size_t(1) << 20;
inline constexpr std::size_t kMaxPropertyListContainers = std::size_t(1) << 17;

// True when the bytes (a binary property list, or anything else taken as XML) nest at most
// kMaxPropertyListDepth containers deep, hold no NUL where a key could take it (anywhere in
// XML), and, when binary, are a well-formed object table whose references lead nowhere outside
// it, never back into themselves, and whose dictionary keys are strings, and make at most
// kMaxPropertyListNodes nodes and kMaxPropertyListContainers containers, a shared object
// counted at every reference to it.
bool IsWithinPropertyListLimits(std::string_view bytes);
