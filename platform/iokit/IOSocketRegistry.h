#pragma once
// The registry of driver processes: each publishes its service as a socket in the registry
// folder's sub-folder of its class name. Names that begin with '.' are being set up and are not
// listed. Each master port opens and checks the registry folder, and the lookups made with it
// look in that folder; a service found is named by its socket's name and reached through the
// class folder the lookup opened.

#include "platform/iokit/IORegistryBackend.h"

class IOSocketRegistry : public IORegistryBackend {
public:
    kern_return_t OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) override;
    bool CanMatch(const std::string&) override { return true; }
    kern_return_t FindServices(const IORegistryFolder* registry, const std::string& className,
                               std::vector<IOServiceEntry>& services) override;
    kern_return_t OpenService(const std::string& className, const IOServiceEntry& service,
                              std::unique_ptr<IOUserClient>& client) override;
};
