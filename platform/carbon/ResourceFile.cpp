/*
 * Holds one resource file's entries in memory together with the handle each has been loaded into.
 * Load makes a handle on first use and returns that same handle afterwards; Add, Remove and
 * MarkChanged set the dirty flag, and Update rewrites the whole fork from the entries, copying in
 * the bytes of changed handles, then clears it. Remove, MarkChanged, Release and Entry find their
 * entry by handle, so they need a handle this file owns, as Owns reports.
 */
#include "platform/carbon/ResourceFile.h"

#include "platform/carbon/FileContents.h"

#include <algorithm>
#include <cstring>

namespace {

// The block's bytes; a handle that the caller freed behind the map's back keeps the old data.
void CopyHandleBytes(Handle handle, std::vector<UInt8>& data) {
    const Size size = GetHandleSize(handle);
    // When the size cannot be read, data keeps the bytes it already had instead of copying from a
    // bad block.
    if (MemError() != noErr) return;
    const auto* bytes = reinterpret_cast<const UInt8*>(*handle);
    data.assign(bytes, bytes + size);
}

} // namespace

OSErr ResourceFile::Open(const std::string& path, bool writable, SInt16 refNum,
                         std::unique_ptr<ResourceFile>& file) {
    std::vector<UInt8> contents;
    OSErr error = ReadFileContents(path, kMaxResourceForkSize, writable, contents);
    if (error != noErr) return error;
    std::vector<ResourceEntry> entries;
    error = ParseResourceFork(contents, entries);
    if (error != noErr) return error;
    file = std::make_unique<ResourceFile>(path, writable, refNum, std::move(entries));
    return noErr;
}

ResourceFile::ResourceFile(std::string path, bool writable, SInt16 refNum,
                           std::vector<ResourceEntry> entries)
    : mPath(std::move(path)), mWritable(writable), mRefNum(refNum) {
    mResources.reserve(entries.size());
    for (ResourceEntry& entry : entries)
        mResources.push_back({std::move(entry), nullptr});
}

OSErr ResourceFile::Load(ResType type, ResIDType id, Handle& resource) {
    resource = nullptr;
    const auto found = std::find_if(mResources.begin(), mResources.end(), [&](const Resource& r) {
        return r.entry.type == type && r.entry.id == id;
    });
    if (found == mResources.end()) return resNotFound;
    // Later Loads return the same handle, so a caller's edits to it are what the next Load sees.
    if (found->handle == nullptr) {
        const std::vector<UInt8>& data = found->entry.data;
        Handle loaded = NewHandle(Size(data.size()));
        if (loaded == nullptr) return memFullErr;
        // Skipped for empty data, so no copy is made from an empty vector's data pointer.
        if (!data.empty()) std::memcpy(*loaded, data.data(), data.size());
        found->handle = loaded;
    }
    resource = found->handle;
    return noErr;
}

SInt16 ResourceFile::Count(ResType type) const {
    const auto count = std::count_if(mResources.begin(), mResources.end(),
                                     [&](const Resource& r) { return r.entry.type == type; });
    // Clamped so that more than 32767 resources of one type reports 32767 instead of wrapping
    // negative.
    return SInt16(std::min<std::ptrdiff_t>(count, 0x7FFF));
}

bool ResourceFile::Owns(Handle resource) const {
    return resource != nullptr && Find(resource) != mResources.end();
}

OSErr ResourceFile::Add(Handle data, ResType type, ResIDType id, std::string name) {
    const bool taken = std::any_of(mResources.begin(), mResources.end(), [&](const Resource& r) {
        return r.entry.type == type && r.entry.id == id;
    });
    if (taken) return addResFailed;
    // The new resource's bytes live only in data until Update copies them, and it is marked
    // changed, so Release refuses to free that handle.
    mResources.push_back({{type, id, std::move(name), resChanged, {}}, data});
    mDirty = true;
    return noErr;
}

void ResourceFile::Remove(Handle resource) {
    mResources.erase(Find(resource));
    mDirty = true;
}

void ResourceFile::MarkChanged(Handle resource) {
    Find(resource)->entry.attributes |= resChanged;
    mDirty = true;
}

OSErr ResourceFile::Release(Handle resource) {
    const auto found = Find(resource);
    // A changed resource's handle holds the only copy of its new bytes until Update writes them,
    // so it must not be freed.
    if ((found->entry.attributes & resChanged) != 0) return resAttrErr;
    DisposeHandle(found->handle);
    found->handle = nullptr;
    return noErr;
}

const ResourceEntry& ResourceFile::Entry(Handle resource) const {
    return Find(resource)->entry;
}

OSErr ResourceFile::Update() {
    if (!mDirty) return noErr;
    if (!mWritable) return wrPermErr;
    std::vector<ResourceEntry> entries;
    entries.reserve(mResources.size());
    for (const Resource& resource : mResources) {
        entries.push_back(resource.entry);
        // Unchanged resources keep the bytes read from disk; only changed ones take their handle's
        // current bytes.
        if ((resource.entry.attributes & resChanged) != 0) {
            CopyHandleBytes(resource.handle, entries.back().data);
        }
    }
    const auto fork = SerializeResourceFork(entries);
    if (!fork) return addResFailed;
    const OSErr error = WriteFileAtomically(mPath, *fork, true);
    // On a failed write nothing in memory changes: the map stays dirty and changed flags stay set,
    // so Update can be tried again.
    if (error != noErr) return error;
    for (std::size_t i = 0; i < mResources.size(); ++i) {
        // entries was built in mResources order, so index i matches; the written bytes become the
        // new on-disk copy and the changed flag clears.
        mResources[i].entry.data = std::move(entries[i].data);
        mResources[i].entry.attributes = UInt8(mResources[i].entry.attributes & ~resChanged);
    }
    mDirty = false;
    return noErr;
}

void ResourceFile::DisposeHandles() {
    for (Resource& resource : mResources) {
        if (resource.handle != nullptr) DisposeHandle(resource.handle);
        resource.handle = nullptr;
    }
}

std::vector<ResourceFile::Resource>::iterator ResourceFile::Find(Handle resource) {
    return std::find_if(mResources.begin(), mResources.end(),
                        [&](const Resource& r) { return r.handle == resource; });
}

std::vector<ResourceFile::Resource>::const_iterator ResourceFile::Find(Handle resource) const {
    return std::find_if(mResources.begin(), mResources.end(),
                        [&](const Resource& r) { return r.handle == resource; });
}
