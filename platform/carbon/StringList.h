#pragma once
// 'STR#' string lists: a big-endian 16-bit count followed by that many length-prefixed strings.

#include "platform/carbon/CarbonTypes.h"

#include <span>
#include <string_view>

// Item index (from 1) of the list, or the empty string for a bad index or a damaged list.
std::string_view StringListItem(std::span<const UInt8> list, SInt16 index);
