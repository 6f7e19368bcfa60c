/*
 * Keeps a process-wide chain of open ResourceFile objects and maps the Resource Manager calls onto
 * it. Path-based calls find or add files in the chain, lookups walk it from the current file
 * downward, and handle-based calls find the file whose map owns the handle. ResourceFile does the
 * parsing, loading and writing. This layer picks the file, keeps the current reference number and
 * records each call's result in sResError for ResError. Closing writes a writable file, frees its
 * handles and hands the current position to a neighbouring file.
 */
#include "platform/carbon/Resources.h"

#include "platform/carbon/FileContents.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/StringList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

namespace {

// The open files, the first opened (the application's own) first, the last opened on top.
struct ResourceChain {
    // Index 0 is the bottom of the chain; new files are appended, so the top is the back.
    std::vector<std::unique_ptr<ResourceFile>> files;
    // 0 while nothing is open; the reference numbers handed out start at 1.
    ResFileRefNum current = 0;
    ResFileRefNum lastRefNum = 0;
};

// Never destroyed, so no handle outlives the heap's registry at exit.
ResourceChain& Chain() {
    static auto* chain = new ResourceChain;
    return *chain;
}

// Per thread, while the chain is shared by the process, so ResError reports the calling thread's
// last call.
thread_local OSErr sResError = noErr;

// The chain position of refNum, or files.size() when no open file has it.
std::size_t IndexOf(ResFileRefNum refNum) {
    const auto& files = Chain().files;
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const auto& file) { return file->RefNum() == refNum; });
    return std::size_t(found - files.begin());
}

ResourceFile* FileOf(ResFileRefNum refNum) {
    const std::size_t index = IndexOf(refNum);
    return index < Chain().files.size() ? Chain().files[index].get() : nullptr;
}

// Returns nullptr for a handle that belongs to no open file's map, which AddResource requires of
// new data.
ResourceFile* OwnerOf(Handle resource) {
    for (const auto& file : Chain().files) {
        if (file->Owns(resource)) return file.get();
    }
    return nullptr;
}

ResFileRefNum UnusedRefNum() {
    ResourceChain& chain = Chain();
    do {
        // Counts from 1 to SHRT_MAX, wraps to 1 and skips numbers still open, so 0 (no current
        // file) and -1 (failure) are never handed out.
        chain.lastRefNum = chain.lastRefNum == SHRT_MAX ? 1 : ResFileRefNum(chain.lastRefNum + 1);
    } while (FileOf(chain.lastRefNum) != nullptr);
    return chain.lastRefNum;
}

// Symbolic links are followed, so the rewrite replaces the file they point at.
OSErr ResolvePath(const char* path, std::string& resolved) {
    // realpath with a null buffer allocates the result, which is freed after the copy. Resolving
    // also lets OpenResFile recognize one file reached by different paths.
    char* real = ::realpath(path, nullptr);
    if (real == nullptr) return ErrorFromErrno(errno);
    resolved = real;
    std::free(real);
    return noErr;
}

ResFileRefNum Fail(OSErr error) {
    sResError = error;
    return -1;
}

// Searches the files from position top down to the bottom of the chain.
Handle Search(ResType type, ResIDType id, std::size_t top, std::size_t bottom) {
    // Both ends are inclusive: with top 2 and bottom 0 the loop visits 2, 1 and 0. A top of
    // files.size(), which is IndexOf's miss, means the current file is not open.
    const auto& files = Chain().files;
    if (top >= files.size()) {
        sResError = resFNotFound;
        return nullptr;
    }
    OSErr error = resNotFound;
    for (std::size_t index = top + 1; index-- > bottom;) {
        Handle resource = nullptr;
        error = files[index]->Load(type, id, resource);
        // The first file that answers anything but resNotFound ends the search, with its error and
        // whatever handle it set; a miss everywhere leaves resNotFound.
        if (error != resNotFound) {
            sResError = error;
            return resource;
        }
    }
    sResError = error;
    return nullptr;
}

} // namespace

void CreateResFile(const char* path, OSType /*creator*/, OSType /*fileType*/) {
    if (path == nullptr || *path == '\0') {
        sResError = paramErr;
        return;
    }
    // Creator and file type are not stored; the file holds only an empty fork.
    const auto empty = SerializeResourceFork({});
    sResError = WriteFileAtomically(path, *empty, false);
}

ResFileRefNum OpenResFile(const char* path, SInt8 permission) {
    if (path == nullptr || permission < fsCurPerm || permission > fsRdWrPerm) {
        return Fail(paramErr);
    }
    std::string resolved;
    OSErr error = ResolvePath(path, resolved);
    if (error != noErr) return Fail(error);
    ResourceChain& chain = Chain();
    const bool writable = permission == fsWrPerm || permission == fsRdWrPerm;
    // Files are compared by resolved path. A file opened again yields its existing reference
    // number and becomes current without moving in the chain, even when the earlier open was
    // writable and this one only asks to read.
    const auto open = std::find_if(chain.files.begin(), chain.files.end(),
                                   [&](const auto& file) { return file->Path() == resolved; });
    if (open != chain.files.end()) {
        // One map per file: a second writer would lose the first one's changes.
        if (writable && !(*open)->Writable()) return Fail(opWrErr);
        chain.current = (*open)->RefNum();
        sResError = noErr;
        return chain.current;
    }
    std::unique_ptr<ResourceFile> file;
    const ResFileRefNum refNum = UnusedRefNum();
    // fsCurPerm first asks for writing and falls back to read-only when that is refused with
    // permErr.
    error = ResourceFile::Open(resolved, writable || permission == fsCurPerm, refNum, file);
    if (error == permErr && permission == fsCurPerm) {
        error = ResourceFile::Open(resolved, false, refNum, file);
    }
    if (error != noErr) return Fail(error);
    chain.files.push_back(std::move(file));
    chain.current = refNum;
    sResError = noErr;
    return refNum;
}

void CloseResFile(ResFileRefNum refNum) {
    ResourceChain& chain = Chain();
    const std::size_t index = IndexOf(refNum);
    if (index >= chain.files.size()) {
        sResError = resFNotFound;
        return;
    }
    ResourceFile& file = *chain.files[index];
    // Even when the write fails, the file leaves the chain and its handles are freed; only the
    // error reaches ResError.
    const OSErr error = file.Writable() ? file.Update() : OSErr(noErr);
    file.DisposeHandles();
    chain.files.erase(chain.files.begin() + std::ptrdiff_t(index));
    // When the closed file was at index 0 there is none below it, so the new top file becomes
    // current; closing a file that is not current leaves current alone.
    if (chain.current == refNum) {
        // The file below takes over, so lookups find the application's resources again.
        chain.current = chain.files.empty()
                            ? 0
                            : chain.files[index > 0 ? index - 1 : chain.files.size() - 1]->RefNum();
    }
    sResError = error;
}

void UpdateResFile(ResFileRefNum refNum) {
    ResourceFile* file = FileOf(refNum);
    sResError = file != nullptr ? file->Update() : OSErr(resFNotFound);
}

ResFileRefNum CurResFile() {
    sResError = noErr;
    return Chain().current;
}

void UseResFile(ResFileRefNum refNum) {
    if (FileOf(refNum) == nullptr) {
        sResError = resFNotFound;
        return;
    }
    Chain().current = refNum;
    sResError = noErr;
}

Handle Get1Resource(ResType type, ResIDType id) {
    const std::size_t current = IndexOf(Chain().current);
    return Search(type, id, current, current);
}

Handle GetResource(ResType type, ResIDType id) {
    return Search(type, id, IndexOf(Chain().current), 0);
}

SInt16 Count1Resources(ResType type) {
    ResourceFile* file = FileOf(Chain().current);
    sResError = file != nullptr ? noErr : resFNotFound;
    return file != nullptr ? file->Count(type) : 0;
}

void AddResource(Handle data, ResType type, ResIDType id, ConstStr255Param name) {
    ResourceFile* file = FileOf(Chain().current);
    if (file == nullptr) {
        sResError = resFNotFound;
        return;
    }
    // Called only for its MemError, which rejects data that is not a live handle before ownership
    // is checked.
    GetHandleSize(data);
    if (MemError() != noErr || OwnerOf(data) != nullptr) {
        sResError = addResFailed;
        return;
    }
    // A null name stores the empty name, which the map treats as no name.
    const std::string_view text = name != nullptr ? PascalStringView(name) : std::string_view();
    sResError = file->Add(data, type, id, std::string(text));
}

void RemoveResource(Handle resource) {
    ResourceFile* file = OwnerOf(resource);
    if (file == nullptr) {
        sResError = rmvResFailed;
        return;
    }
    file->Remove(resource);
    sResError = noErr;
}

void ChangedResource(Handle resource) {
    ResourceFile* file = OwnerOf(resource);
    if (file == nullptr) {
        sResError = resNotFound;
        return;
    }
    file->MarkChanged(resource);
    sResError = noErr;
}

// Only checks ownership; the data reaches disk with the next UpdateResFile or CloseResFile.
void WriteResource(Handle resource) {
    sResError = OwnerOf(resource) != nullptr ? noErr : resNotFound;
}

void ReleaseResource(Handle resource) {
    ResourceFile* file = OwnerOf(resource);
    sResError = file != nullptr ? file->Release(resource) : OSErr(resNotFound);
}

void GetResInfo(Handle resource, ResIDType* id, ResType* type, Str255 name) {
    const ResourceFile* file = OwnerOf(resource);
    if (file == nullptr) {
        sResError = resNotFound;
        return;
    }
    const ResourceEntry& entry = file->Entry(resource);
    if (id != nullptr) *id = entry.id;
    if (type != nullptr) *type = entry.type;
    if (name != nullptr) {
        // Written as a Pascal string: a length byte, then the bytes. Map names hold at most 255
        // bytes, so the length fits. Each out pointer may be null.
        name[0] = UInt8(entry.name.size());
        std::memcpy(name + 1, entry.name.data(), entry.name.size());
    }
    sResError = noErr;
}

OSErr ResError() {
    return sResError;
}

void GetIndString(Str255 theString, ResIDType strListID, SInt16 index) {
    // Cleared first so that every miss, from a missing list to an out-of-range index, yields the
    // empty string.
    theString[0] = 0;
    Handle list = GetResource(FourCC("STR#"), strListID);
    if (list == nullptr) return;
    // The list handle stays loaded in its file's map; it is read in place, not released.
    const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*list),
                                       std::size_t(GetHandleSize(list)));
    const std::string_view item = StringListItem(bytes, index);
    theString[0] = UInt8(item.size());
    if (!item.empty()) std::memcpy(theString + 1, item.data(), item.size());
}
