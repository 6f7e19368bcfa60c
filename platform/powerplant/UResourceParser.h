#pragma once
// Reads a resource and parses its bytes; a missing resource throws resNotFound and one that
// does not parse throws mapReadErr, both naming what was read.

#include "platform/carbon/Resources.h"
#include "platform/powerplant/LException.h"

#include <span>
#include <string>

template <class Parser>
auto ParseResource(ResType inType, ResIDT inID, Parser inParse)
    -> std::remove_reference_t<decltype(*inParse(std::span<const UInt8>()))> {
    const std::string what = FourCCToString(inType) + " " + std::to_string(inID);
    Handle resource = GetResource(inType, inID);
    if (resource == nullptr) LException::Throw(resNotFound, "no resource " + what);
    const auto* bytes = reinterpret_cast<const UInt8*>(*resource);
    auto parsed = inParse(std::span<const UInt8>(bytes, size_t(GetHandleSize(resource))));
    ReleaseResource(resource);
    if (!parsed) LException::Throw(mapReadErr, "damaged resource " + what);
    return *std::move(parsed);
}
