/*
 * Adds resources to one file through the Resource Manager while leaving the caller's current
 * resource file unchanged. The constructor creates or opens the file and switches back, and each
 * add runs under StUseResFile so that Get1Resource and AddResource act on this file. The PPob,
 * STR# and PICT adds all go through AddResource, and Fail turns an error code into a runtime_error
 * naming the path.
 */
#include "tools/resourcebuilder/ResourceFileWriter.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/powerplant/PPobFormat.h"
#include "tools/resourcebuilder/PaneData.h"

#include <cstring>
#include <stdexcept>

namespace {

// Makes the file current for one operation and then gives the chain back its current file.
class StUseResFile {
public:
    // mSaved is read in the initializer, before the switch, so the destructor restores whichever
    // file was current.
    explicit StUseResFile(ResFileRefNum inRefNum) : mSaved(CurResFile()) { UseResFile(inRefNum); }
    ~StUseResFile() { UseResFile(mSaved); }
    StUseResFile(const StUseResFile&) = delete;
    StUseResFile& operator=(const StUseResFile&) = delete;

private:
    ResFileRefNum mSaved;
};

} // namespace

ResourceFileWriter::ResourceFileWriter(std::string inPath, OSType inCreator, OSType inFileType)
    : mPath(std::move(inPath)) {
    const ResFileRefNum previous = CurResFile();
    // dupFNErr means the file already exists; it is opened with its resources kept.
    CreateResFile(mPath.c_str(), inCreator, inFileType);
    if (ResError() != noErr && ResError() != dupFNErr) Fail("cannot create", ResError());
    mRefNum = OpenResFile(mPath.c_str(), fsRdWrPerm);
    if (mRefNum == -1) Fail("cannot open", ResError());
    // OpenResFile made the new file current, so switching back leaves the chain's current file as
    // it was.
    UseResFile(previous);
}

ResourceFileWriter::~ResourceFileWriter() {
    if (mRefNum != -1) CloseResFile(mRefNum);
}

void ResourceFileWriter::AddResource(ResType inType, ResIDType inID, std::span<const UInt8> inData,
                                     std::string_view inName) {
    if (mRefNum == -1) throw std::logic_error(mPath + " is closed");
    const StUseResFile useFile(mRefNum);
    // Get1Resource looks only in the current file, which is this one here, so an older resource of
    // the same type and ID is removed first.
    if (Handle old = Get1Resource(inType, inID)) {
        RemoveResource(old);
        DisposeHandle(old);
    }
    Handle data = NewHandle(Size(inData.size()));
    if (data == nullptr) Fail("no memory for a resource of", MemError());
    if (!inData.empty()) std::memcpy(*data, inData.data(), inData.size());
    Str255 name;
    std::vector<UInt8> nameBytes;
    AppendPString(nameBytes, inName);
    // AppendPString gives a length byte and at most 255 bytes, which fits Str255; a longer name
    // throws std::length_error.
    std::memcpy(name, nameBytes.data(), nameBytes.size());
    ::AddResource(data, inType, inID, name);
    // The handle belongs to the file only once AddResource succeeds, so on failure it is disposed
    // here.
    if (ResError() != noErr) {
        DisposeHandle(data);
        Fail("cannot add '" + FourCCToString(inType) + "' " + std::to_string(inID) + " to",
             ResError());
    }
}

void ResourceFileWriter::AddPPob(ResIDType inID, std::span<const UInt8> inStream) {
    AddResource(kPPobResType, inID, inStream);
}

void ResourceFileWriter::AddStringList(ResIDType inID, const std::vector<std::string>& inItems) {
    if (inItems.size() > 0xFFFF) throw std::length_error("too many strings in a list");
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, UInt16(inItems.size()));
    for (const std::string& item : inItems)
        AppendPString(bytes, item);
    AddResource(FourCC("STR#"), inID, bytes);
}

void ResourceFileWriter::AddPicture(ResIDType inID, std::span<const UInt8> inPictureData) {
    AddResource(FourCC("PICT"), inID, inPictureData);
}

void ResourceFileWriter::Close() {
    if (mRefNum == -1) return;
    const ResFileRefNum refNum = mRefNum;
    // Marked closed before closing, so even a failing close leaves nothing for the destructor to
    // close.
    mRefNum = -1;
    CloseResFile(refNum);
    if (ResError() != noErr) Fail("cannot write", ResError());
}

void ResourceFileWriter::Fail(const std::string& inWhat, OSErr inError) const {
    throw std::runtime_error(inWhat + " " + mPath + " (error " + std::to_string(inError) + ")");
}
