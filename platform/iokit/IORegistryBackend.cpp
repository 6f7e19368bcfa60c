#include "platform/iokit/IORegistryBackend.h"

#include "platform/iokit/IOSocketRegistry.h"

namespace {

std::shared_ptr<IORegistryBackend>& InstalledRegistry() {
    static std::shared_ptr<IORegistryBackend> registry;
    return registry;
}

} // namespace

// The socket registry is built on the first call whether or not another registry is installed, and
// it lasts for the life of the process.
IORegistryBackend& IOCurrentRegistry() {
    static IOSocketRegistry socketRegistry;
    if (const auto& installed = InstalledRegistry()) return *installed;
    return socketRegistry;
}

void IOSetRegistry(std::shared_ptr<IORegistryBackend> registry) {
    InstalledRegistry() = std::move(registry);
}
