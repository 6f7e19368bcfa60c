/*
 * Round-trips resources through ResourceFileWriter and reads them back with the Resource Manager,
 * checking replacement, reopening an existing file, and each kind of error.
 */
#include "tools/resourcebuilder/ResourceFileWriter.h"

#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Reads only from the current file and returns no bytes for a missing resource.
std::vector<UInt8> ResourceBytes(ResType inType, ResIDType inID) {
    Handle resource = Get1Resource(inType, inID);
    if (resource == nullptr) return {};
    const auto* bytes = reinterpret_cast<const UInt8*>(*resource);
    return {bytes, bytes + GetHandleSize(resource)};
}

} // namespace

TEST(ResourceFileWriterTest, WritesResourcesThatTheResourceManagerReads) {
    TempResourceFile file;
    const std::vector<UInt8> picture = {0x00, 0x0A, 0x11, 0x01, 0xFF};
    {
        ResourceFileWriter writer(file.Path());
        writer.AddStringList(128, {"1.0.3"});
        writer.AddPicture(129, picture);
        writer.AddPPob(1500, std::vector<UInt8>{1, 2});
        writer.AddPPob(1500, std::vector<UInt8>{3}); // replaces
        writer.Close();
    }
    {
        // Resources 128, 129 and 1500 from the first writer must still be there after this second
        // one.
        ResourceFileWriter reopened(file.Path()); // keeps what the file holds
        reopened.AddStringList(151, {"Undo"});
        reopened.Close();
    }
    // Makes the file current, so GetIndString and Get1Resource below read from it.
    file.OpenForReading();

    Str255 item;
    GetIndString(item, 128, 1);
    EXPECT_EQ(PascalStringView(item), "1.0.3");
    GetIndString(item, 151, 1);
    EXPECT_EQ(PascalStringView(item), "Undo");
    EXPECT_EQ(ResourceBytes(FourCC("PICT"), 129), picture);
    EXPECT_EQ(ResourceBytes(FourCC("PPob"), 1500), std::vector<UInt8>{3});
}

TEST(ResourceFileWriterTest, FailuresAreErrors) {
    EXPECT_THROW(ResourceFileWriter("/nonexistent-folder/Test.rsrc"), std::runtime_error);

    TempResourceFile file;
    ResourceFileWriter writer(file.Path());
    // A 300-byte item does not fit a length byte.
    EXPECT_THROW(writer.AddStringList(1, {std::string(300, 'x')}), std::length_error);
    writer.Close();
    // After Close the writer refuses any further resource with std::logic_error.
    EXPECT_THROW(writer.AddPicture(1, std::vector<UInt8>{}), std::logic_error);
}
