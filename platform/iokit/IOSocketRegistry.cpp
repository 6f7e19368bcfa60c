#include "iokit/IOSocketRegistry.h"

#include "iokit/IORegistryFolder.h"
#include "iokit/IOSocketUserClient.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsSocket(const std::string& path, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_SOCK;
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

kern_return_t IOSocketRegistry::OpenMasterPort() {
    // A missing folder is an empty registry: no driver has published yet.
    return IOCheckPrivateFolder(IORegistryFolderPath()) == IOFolderState::kUnsafe
               ? kIOReturnNotPermitted
               : KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::FindServices(const std::string& className,
                                             std::vector<std::string>& services) {
    services.clear();
    if (!IOIsValidClassName(className)) return kIOReturnBadArgument;
    // The master port that a lookup needs was only given for a private or missing folder.
    const std::string folder = IORegistryFolderPath() + "/" + className;
    DIR* directory = opendir(folder.c_str());
    if (!directory) return errno == ENOENT ? KERN_SUCCESS : kIOReturnError;
    while (const dirent* entry = readdir(directory)) {
        const std::string path = folder + "/" + entry->d_name;
        if (entry->d_name[0] != '.' && IsSocket(path, *entry)) services.push_back(path);
    }
    closedir(directory);
    std::sort(services.begin(), services.end());
    return KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::OpenService(const std::string&, const std::string& service,
                                            std::unique_ptr<IOUserClient>& client) {
    return IOSocketUserClient::Open(service, client);
}
