/*
 * An in-memory registry backend for tests. Services are published under class names, each
 * connection opened gets a number, and every method call is recorded together with the live object
 * counts at that moment. All of this lives in one shared State that each user client also holds,
 * so calls on a connection reach the same records the registry reads. Flags in State make the
 * master port, matching, a lookup, an open, or a chosen method selector fail.
 */
#include "platform/iokit/testing/IOLocalRegistry.h"

namespace {

class IOLocalUserClient : public IOUserClient {
public:
    IOLocalUserClient(std::shared_ptr<IOLocalRegistry::State> state, int connection,
                      std::string className, std::string service)
        : mState(std::move(state)), mConnection(connection), mClassName(std::move(className)),
          mService(std::move(service)) {}

    IOMethodReply CallMethod(const IOMethodRequest& request) override {
        // The counts are taken during the call, so a test can see which objects were open while
        // the driver was being called.
        mState->calls.push_back({mConnection, mClassName, mService, request, IOKitLiveCounts()});
        // callsOf counts the calls of each selector across all connections, starting at 1 for the
        // first.
        const int call = ++mState->callsOf[request.selector];
        IOMethodReply reply;
        if (const auto fail = mState->failMethod.find(request.selector);
            fail != mState->failMethod.end() && call >= fail->second) {
            reply.result = kIOReturnError;
            return reply;
        }
        // A selector with no structure set gets a reply with empty output and the default result.
        if (const auto structure = mState->structures.find(request.selector);
            structure != mState->structures.end())
            reply.structureOutput = structure->second;
        return reply;
    }

private:
    std::shared_ptr<IOLocalRegistry::State> mState;
    int mConnection;
    std::string mClassName;
    std::string mService;
};

} // namespace

IOLocalRegistry::IOLocalRegistry() : mState(std::make_shared<State>()) {}

void IOLocalRegistry::Publish(const std::string& className, const std::string& service) {
    // Services are listed in publish order; publishing the same name twice lists it twice.
    mState->services[className].push_back(service);
}

void IOLocalRegistry::SetMethodStructure(UInt32 selector, std::vector<UInt8> structure) {
    mState->structures[selector] = std::move(structure);
}

// The selectors a connection used, in call order. Connections are numbered from 1 in the order
// they were opened.
std::vector<UInt32> IOLocalRegistry::Selectors(int connection) const {
    std::vector<UInt32> selectors;
    for (const IOLocalCall& call : mState->calls)
        if (call.connection == connection) selectors.push_back(call.request.selector);
    return selectors;
}

kern_return_t IOLocalRegistry::OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) {
    // There is no folder here: FindServices ignores its registry argument and OpenService uses
    // only the entry's name.
    registry.reset();
    return mState->failMasterPort ? kIOReturnError : KERN_SUCCESS;
}

bool IOLocalRegistry::CanMatch(const std::string& className) {
    return !mState->failMatching.contains(className);
}

kern_return_t IOLocalRegistry::FindServices(const IORegistryFolder*, const std::string& className,
                                            std::vector<IOServiceEntry>& services) {
    services.clear();
    // A failing class gives an error with the list already cleared.
    if (mState->failLookup.contains(className)) return kIOReturnError;
    if (const auto found = mState->services.find(className); found != mState->services.end())
        for (const std::string& service : found->second)
            services.push_back({service, nullptr});
    return KERN_SUCCESS;
}

kern_return_t IOLocalRegistry::OpenService(const std::string& className,
                                           const IOServiceEntry& service,
                                           std::unique_ptr<IOUserClient>& client) {
    // A refused open returns before the counter moves, so connection numbers count successful
    // opens only.
    if (mState->failOpen) return kIOReturnNoDevice;
    client = std::make_unique<IOLocalUserClient>(mState, ++mState->connectionsOpened, className,
                                                 service.name);
    return KERN_SUCCESS;
}
