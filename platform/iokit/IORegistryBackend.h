#pragma once
// What the IOKit calls need of a registry: a master port, the services published under a
// class name, and a user-client connection to one of them. The real registry reaches driver
// processes over sockets; tests put an in-process one in its place.

#include "platform/iokit/IOUserClient.h"

#include <memory>
#include <string>
#include <vector>

class IORegistryFolder;

// A service that a lookup found: its name, and for the socket registry the class folder it was
// found in, held open so that opening the service reaches that folder and no other.
struct IOServiceEntry {
    std::string name;
    std::shared_ptr<const IORegistryFolder> folder;
};

class IORegistryBackend {
public:
    virtual ~IORegistryBackend() = default;

    // What a master port holds for the lookups made with it: for the socket registry the
    // registry folder, opened and checked once for them all (null: no folder yet).
    virtual kern_return_t OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) = 0;
    // False when no matching dictionary can be made for the class name.
    virtual bool CanMatch(const std::string& className) = 0;
    // The services published under the class name in the registry of a master port, in the
    // order a lookup yields them.
    virtual kern_return_t FindServices(const IORegistryFolder* registry,
                                       const std::string& className,
                                       std::vector<IOServiceEntry>& services) = 0;
    virtual kern_return_t OpenService(const std::string& className, const IOServiceEntry& service,
                                      std::unique_ptr<IOUserClient>& client) = 0;
};

// The registry the IOKit calls use; the socket registry unless a test installs another.
IORegistryBackend& IOCurrentRegistry();
// Installs a registry; nullptr goes back to the socket registry.
void IOSetRegistry(std::shared_ptr<IORegistryBackend> registry);
