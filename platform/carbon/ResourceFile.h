#pragma once
// One open resource file: its map in memory, the handles it owns, and the rewrite of the whole
// file when it changed.

#include "platform/carbon/MacMemory.h"
#include "platform/carbon/ResourceFork.h"

#include <memory>
#include <string>
#include <vector>

class ResourceFile {
public:
    // Reads and parses the file at path (already resolved). fnfErr when it is missing,
    // permErr when writable is asked of a file that may not be written, mapReadErr when damaged.
    static OSErr Open(const std::string& path, bool writable, SInt16 refNum,
                      std::unique_ptr<ResourceFile>& file);

    ResourceFile(std::string path, bool writable, SInt16 refNum,
                 std::vector<ResourceEntry> entries);
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    const std::string& Path() const { return mPath; }
    bool Writable() const { return mWritable; }
    SInt16 RefNum() const { return mRefNum; }

    // The resource's handle, read into memory when it is not loaded; resNotFound or memFullErr.
    OSErr Load(ResType type, ResIDType id, Handle& resource);
    SInt16 Count(ResType type) const;
    bool Owns(Handle resource) const;

    // addResFailed when the type and ID are taken: one resource per type and ID.
    OSErr Add(Handle data, ResType type, ResIDType id, std::string name);
    // The following take a handle that this file owns.
    void Remove(Handle resource);
    void MarkChanged(Handle resource);
    // resAttrErr for a changed resource, which stays until it is written.
    OSErr Release(Handle resource);
    const ResourceEntry& Entry(Handle resource) const;

    // Writes the file when something changed; wrPermErr when it was opened read-only.
    OSErr Update();
    // Frees every handle the map still owns; done once, when the file closes.
    void DisposeHandles();

private:
    struct Resource {
        ResourceEntry entry; // data as on disk, until a change is written
        Handle handle = nullptr;
    };

    std::vector<Resource>::iterator Find(Handle resource);
    std::vector<Resource>::const_iterator Find(Handle resource) const;

    std::string mPath;
    bool mWritable;
    SInt16 mRefNum;
    std::vector<Resource> mResources;
    bool mDirty = false;
};
