#pragma once
// For tests: resource files in temporary folders, and streams over encoded bytes.

#include "platform/carbon/Resources.h"
#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/powerplant/LStream.h"

#include <memory>
#include <span>
#include <string>

// A stream over a copy of the bytes.
std::unique_ptr<LHandleStream> MakeStream(std::span<const UInt8> inBytes);

// A resource file path in a fresh temporary folder, which goes with the object.
class TempResourceFile {
public:
    TempResourceFile() = default;
    // Closes the file if it is open and removes the folder.
    ~TempResourceFile();

    TempResourceFile(const TempResourceFile&) = delete;
    TempResourceFile& operator=(const TempResourceFile&) = delete;

    const std::string& Path() const { return mPath; }
    // Opens the file read-only on top of the resource chain (it becomes current).
    void OpenForReading();

private:
    TemporaryFolder mFolder{"kolvex-res"};
    const std::string mPath = mFolder.Path() / "Test.rsrc";
    ResFileRefNum mRefNum = -1;
};
