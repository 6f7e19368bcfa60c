/*
 * Backs the registry with folders on disk. The master port opens and checks the registry folder,
 * and each lookup opens the class-name sub-folder inside that opened folder and lists its sockets.
 * Each entry found keeps that class folder, and opening a service reaches the socket through it.
 * Later steps therefore stay in the folder that was checked, even if another folder takes its path
 * afterwards.
 */
#include "platform/iokit/IOSocketRegistry.h"

#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketUserClient.h"

#include <cerrno>

namespace {

// ENOENT means the class has no folder, so no driver of it has published: an empty lookup, not an
// error.
kern_return_t ResultOfLookup(int error) {
    return error == ENOENT ? KERN_SUCCESS : kIOReturnError;
}

} // namespace

kern_return_t IOSocketRegistry::OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) {
    // A missing folder is an empty registry: no driver has published yet.
    IOFolderState state = IOFolderState::kMissing;
    registry = IORegistryFolder::Open(IORegistryFolderPath(), state);
    // Only kUnsafe fails the master port; any other state from Open succeeds.
    return state == IOFolderState::kUnsafe ? kIOReturnNotPermitted : KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::FindServices(const IORegistryFolder* registry,
                                             const std::string& className,
                                             std::vector<IOServiceEntry>& services) {
    services.clear();
    // A name that fails the check is refused before any folder is opened.
    if (!IOIsValidClassName(className)) return kIOReturnBadArgument;
    // With no registry folder, every class has no services.
    if (!registry) return KERN_SUCCESS;
    std::shared_ptr<const IORegistryFolder> folder = registry->OpenInside(className);
    if (!folder) return ResultOfLookup(errno);
    std::vector<std::string> names;
    if (!folder->ListSockets(names)) return kIOReturnError;
    // Each entry shares the class folder, so OpenService uses the folder this lookup opened.
    for (std::string& name : names)
        services.push_back({std::move(name), folder});
    return KERN_SUCCESS;
}

kern_return_t IOSocketRegistry::OpenService(const std::string&, const IOServiceEntry& service,
                                            std::unique_ptr<IOUserClient>& client) {
    if (!service.folder) return kIOReturnBadArgument;
    // The socket is reached through the folder the lookup opened, not by building the path again
    // from the registry's name.
    return IOSocketUserClient::Open(service.folder->PathThrough(service.name), client);
}
