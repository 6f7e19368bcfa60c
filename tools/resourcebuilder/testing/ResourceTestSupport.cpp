#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

std::unique_ptr<LHandleStream> MakeStream(std::span<const UInt8> inBytes) {
    Handle data = NewHandle(Size(inBytes.size()));
    if (!inBytes.empty()) std::memcpy(*data, inBytes.data(), inBytes.size());
    return std::make_unique<LHandleStream>(data);
}

TempResourceFile::TempResourceFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kolvex-res-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    mFolder = pattern;
    mPath = mFolder + "/Test.rsrc";
}

TempResourceFile::~TempResourceFile() {
    if (mRefNum != -1) CloseResFile(mRefNum);
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

void TempResourceFile::OpenForReading() {
    mRefNum = OpenResFile(mPath.c_str(), fsRdPerm);
    if (mRefNum == -1) throw std::runtime_error("cannot open " + mPath);
}
