/*
 * Builds an object stream in one byte vector and tracks nesting in mLevelHasObject, whose first
 * entry is the top level. BeginSubObjects pushes a level and EndSubObjects pops it. Each check
 * throws logic_error before any bytes are written, so a refused call leaves the stream unchanged.
 */
#include "tools/resourcebuilder/PPobWriter.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/powerplant/PPobFormat.h"

#include <stdexcept>

// Starts with one level, the top, which holds no object yet.
PPobWriter::PPobWriter() : mLevelHasObject{false} {
    AppendBigEndian16(mBytes, UInt16(kPPobVersion));
}

void PPobWriter::AddObject(FourCharCode inClassID, std::span<const UInt8> inData) {
    // Only the top level is limited to one object; nested levels take any number.
    if (mLevelHasObject.size() == 1 && mLevelHasObject.back()) {
        throw std::logic_error("an object stream holds one top object");
    }
    AppendBigEndian32(mBytes, kPPobTagObject);
    AppendBigEndian32(mBytes, inClassID);
    AppendBigEndian32(mBytes, UInt32(inData.size()));
    mBytes.insert(mBytes.end(), inData.begin(), inData.end());
    // Marks the level so that BeginSubObjects may follow.
    mLevelHasObject.back() = true;
}

void PPobWriter::BeginSubObjects() {
    if (!mLevelHasObject.back()) throw std::logic_error("sub-objects need an object first");
    AppendBigEndian32(mBytes, kPPobTagBeginSubs);
    mLevelHasObject.push_back(false);
}

void PPobWriter::EndSubObjects() {
    if (mLevelHasObject.size() == 1) throw std::logic_error("end of sub-objects without begin");
    AppendBigEndian32(mBytes, kPPobTagEndSubs);
    mLevelHasObject.pop_back();
}

std::vector<UInt8> PPobWriter::GetStream() const {
    if (mLevelHasObject.size() != 1) throw std::logic_error("sub-objects left open");
    if (!mLevelHasObject.back()) throw std::logic_error("an object stream needs an object");
    // The end mark goes onto a copy, so mBytes is unchanged and GetStream can be called again.
    std::vector<UInt8> stream = mBytes;
    AppendBigEndian32(stream, kPPobTagEndOfStream);
    return stream;
}
