#pragma once
// Writes an object stream ('PPob' data, layout in powerplant/PPobFormat.h): each object is
// its class ID and the data bytes that the class's stream constructor reads (made by the
// encoders in PaneData.h and ControlData.h, or the application's own), with begin and end
// marks around the objects inside it.

#include "platform/carbon/CarbonTypes.h"

#include <span>
#include <vector>

class PPobWriter {
public:
    PPobWriter();

    // Throws std::logic_error for a second object at the top level.
    void AddObject(FourCharCode inClassID, std::span<const UInt8> inData);
    // The objects up to the matching EndSubObjects belong to the last object added at this
    // level. Throws std::logic_error when there is none.
    void BeginSubObjects();
    // Throws std::logic_error without a matching BeginSubObjects.
    void EndSubObjects();

    // The stream with its end mark. Throws std::logic_error while marks are open or when
    // no object was added.
    std::vector<UInt8> GetStream() const;

private:
    std::vector<UInt8> mBytes;
    // One entry per open level: whether an object has been added at that level.
    std::vector<bool> mLevelHasObject;
};
