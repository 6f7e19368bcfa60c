/*
 * Test helpers: a stream over copied bytes, and a temporary resource file that can be opened
 * read-only and is closed along with the object.
 */
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <cstring>
#include <stdexcept>

std::unique_ptr<LHandleStream> MakeStream(std::span<const UInt8> inBytes) {
    Handle data = NewHandle(Size(inBytes.size()));
    if (!inBytes.empty()) std::memcpy(*data, inBytes.data(), inBytes.size());
    return std::make_unique<LHandleStream>(data);
}

TempResourceFile::~TempResourceFile() {
    if (mRefNum != -1) CloseResFile(mRefNum);
}

void TempResourceFile::OpenForReading() {
    // The reference number is kept so that the destructor closes the file.
    mRefNum = OpenResFile(mPath.c_str(), fsRdPerm);
    if (mRefNum == -1) throw std::runtime_error("cannot open " + mPath);
}
