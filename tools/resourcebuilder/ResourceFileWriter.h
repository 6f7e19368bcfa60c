#pragma once
// Writes resources into a resource file through the Resource Manager. Every failure throws
// std::runtime_error naming the file and the system error code.

#include "platform/carbon/Resources.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class ResourceFileWriter {
public:
    // Creates the file when it is missing (keeping the resources of one that exists) and
    // opens it for writing.
    explicit ResourceFileWriter(std::string inPath, OSType inCreator = FourCC("????"),
                                OSType inFileType = FourCC("rsrc"));
    // Closes the file if Close was not called; failures are not reported there.
    ~ResourceFileWriter();

    ResourceFileWriter(const ResourceFileWriter&) = delete;
    ResourceFileWriter& operator=(const ResourceFileWriter&) = delete;

    // Adds the resource, replacing one of the same type and ID.
    void AddResource(ResType inType, ResIDType inID, std::span<const UInt8> inData,
                     std::string_view inName = {});
    // An object stream as PPobWriter makes it.
    void AddPPob(ResIDType inID, std::span<const UInt8> inStream);
    // 'STR#': the number of items (UInt16), then each item as a length byte and the bytes.
    void AddStringList(ResIDType inID, const std::vector<std::string>& inItems);
    // 'PICT': the picture's data as it stands.
    void AddPicture(ResIDType inID, std::span<const UInt8> inPictureData);

    // Writes the file and closes it.
    void Close();

private:
    [[noreturn]] void Fail(const std::string& inWhat, OSErr inError) const;

    std::string mPath;
    ResFileRefNum mRefNum = -1;
};
