#pragma once
// The layout of an object stream ('PPob' resource), shared by the reader (UReanimator) and
// the resource builder. Big-endian throughout:
//   version (SInt16, kPPobVersion)
//   then tags (FourCharCode), until kPPobTagEndOfStream:
//     kPPobTagObject: class ID (FourCharCode), data length (SInt32), the data bytes that the
//                     class's stream constructor reads
//     kPPobTagBeginSubs / kPPobTagEndSubs: the objects between belong to the object before
// Exactly one object stands at the top level.

#include "platform/carbon/CarbonTypes.h"

constexpr ResType kPPobResType = FourCC("PPob");
constexpr SInt16 kPPobVersion = 1;
constexpr FourCharCode kPPobTagObject = FourCC("objd");
constexpr FourCharCode kPPobTagBeginSubs = FourCC("begs");
constexpr FourCharCode kPPobTagEndSubs = FourCC("ends");
constexpr FourCharCode kPPobTagEndOfStream = FourCC("end.");
