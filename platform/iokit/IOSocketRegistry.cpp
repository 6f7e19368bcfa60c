#include "platform/iokit/IOSocketRegistry.h"

#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketUserClient.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSocket(int folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_SOCK;
    struct stat info {};
    return fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(info.st_mode);
}

// The names of the published sockets in folder; false when it cannot be read.
bool ListSockets(const IORegistryFolder& folder, std::vector<std::string>& names) {
    // The listing gets a descriptor of its own: closedir closes it.
    const int listed = fcntl(folder.Descriptor(), F_DUPFD_CLOEXEC, 0);
    DIR* directory = listed < 0 ? nullptr : fdopendir(listed);
    if (!directory) {
        if (listed >= 0) close(listed);
        return false;
    }
    while (const dirent* entry = readdir(directory))
        if (entry->d_name[0] != '.' && IsSocket(dirfd(directory), *entry))
            names.emplace_back(entry->d_name);
    closedir(directory);
    std::sort(names.begin(), names.end());
    return true;
}

} // namespace

kern_return_t IOSocketRegistry::OpenMasterPort() {
    // A missing folder is an empty registry: no driver has published yet.
    IOFolderState state = IOFolderState::kMissing;
    IORegistryFolder::Open(IORegistryFolderPath(), state);
    return state == IOFolderState::kUnsafe ? kIOReturnNotPermitted : KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::FindServices(const std::string& className,
                                             std::vector<IOServiceEntry>& services) {
    services.clear();
    if (!IOIsValidClassName(className)) return kIOReturnBadArgument;
    // Checked again on what is opened now: the master port's check was of what stood there then.
    IOFolderState state = IOFolderState::kMissing;
    const std::unique_ptr<IORegistryFolder> registry =
        IORegistryFolder::Open(IORegistryFolderPath(), state);
    if (!registry) return state == IOFolderState::kMissing ? KERN_SUCCESS : kIOReturnNotPermitted;
    std::shared_ptr<const IORegistryFolder> folder = registry->OpenInside(className);
    if (!folder) return errno == ENOENT ? KERN_SUCCESS : kIOReturnError;
    std::vector<std::string> names;
    if (!ListSockets(*folder, names)) return kIOReturnError;
    for (std::string& name : names)
        services.push_back({std::move(name), folder});
    return KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::OpenService(const std::string&, const IOServiceEntry& service,
                                            std::unique_ptr<IOUserClient>& client) {
    if (!service.folder) return kIOReturnBadArgument;
    return IOSocketUserClient::Open(service.folder->PathThrough(service.name), client);
}
