/*
 * Moves the five applied display flags between memory and the preference resource file, one 4-byte
 * big-endian resource per row of kDisplayItems, matched by that row's type and ID. Reading opens
 * the file read-only and copies each value it finds into both the applied and the pending flag.
 * Writing takes a copy of the applied flags first and then replaces the resources one by one. Both
 * functions swallow every exception.
 */
#include "app/DisplayFlagsFile.h"

#include "app/DisplayItemTable.h"
#include "platform/carbon/ByteOrder.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LPreferencesFile.h"
#include "platform/powerplant/LString.h"
#include "platform/powerplant/StResource.h"

#include <cstring>
#include <vector>

namespace {

constexpr OSType kCreator = FourCC("DocT");
constexpr OSType kFileType = FourCC("pref");
constexpr Size kFlagSize = 4;

const LStr255 kFileName("Kolvex_Modem.PREF");

} // namespace

void ReadDisplayFlagsFile() {
    try {
        LPreferencesFile file(kFileName, false);
        file.OpenOrCreateResourceFork(fsRdPerm, kCreator, kFileType, smSystemScript);
        for (const DisplayItemEntry& entry : kDisplayItems) {
            StResource resource(entry.resourceType, entry.resourceID, false, true);
            // A missing resource leaves that item's flags unchanged.
            if (resource.Get() == nullptr) continue;
            // The throw ends the loop. Items before the wrong-sized resource keep the values just
            // read, and items after it keep their old flags.
            if (GetHandleSize(resource) != kFlagSize) LException::Throw(err_AssertFailed);
            const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*resource.Get()),
                                               std::size_t(kFlagSize));
            // Bytes {1,0,0,0} read as 16777216; the value is taken as it stands, even outside 0
            // and 1.
            const SInt32 value = SInt32(ReadBigEndian32(bytes, 0));
            *entry.appliedFlag = value;
            *entry.pendingFlag = value;
        }
    } catch (...) {
        // A file that cannot be read leaves the flags as they are.
    }
}

void WriteDisplayFlagsFile() {
    // The flags are copied before the file is touched, so every resource is written from the
    // values they had at the call.
    SInt32 values[kDisplayItems.size()];
    for (std::size_t i = 0; i < kDisplayItems.size(); ++i)
        values[i] = *kDisplayItems[i].appliedFlag;

    try {
        LPreferencesFile file(kFileName, false);
        file.OpenOrCreateResourceFork(fsWrPerm, kCreator, kFileType, smSystemScript);
        for (std::size_t i = 0; i < kDisplayItems.size(); ++i) {
            const DisplayItemEntry& entry = kDisplayItems[i];
            // A nil handle throws, ending the write with the earlier items already replaced.
            Handle block = NewHandle(kFlagSize);
            if (block == nullptr) LException::Throw(err_NilPointer);
            // Get1Resource looks only in the current resource file, so a resource of the same type
            // and ID in another open file is left alone.
            if (Handle old = Get1Resource(entry.resourceType, entry.resourceID)) {
                // The old resource is removed first so that the type and ID appear only once.
                // After RemoveResource the handle belongs to the caller, which is why it is
                // disposed.
                RemoveResource(old);
                DisposeHandle(old);
            }
            std::vector<UInt8> bytes;
            AppendBigEndian32(bytes, UInt32(values[i]));
            std::memcpy(*block, bytes.data(), bytes.size());
            AddResource(block, entry.resourceType, entry.resourceID, LStr255());
            // A block that the map did not take is still ours.
            if (ResError() != noErr) {
                DisposeHandle(block);
            } else {
                // Only a block that the map accepted is written out to the file.
                WriteResource(block);
            }
        }
    } catch (...) {
        // The file keeps what was replaced before the failure; the flags keep their values.
    }
}
