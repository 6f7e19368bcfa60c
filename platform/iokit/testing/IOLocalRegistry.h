#pragma once
// An in-process registry for tests: fake services published under class names, every step made
// to fail on demand, and a record of the method calls made. Methods answer with success and the
// structure set for them (none unless set).

#include "platform/iokit/IORegistryBackend.h"
#include "platform/iokit/testing/IOLiveCounts.h"

#include <map>
#include <set>

struct IOLocalCall {
    int connection = 0; // 1 for the first connection opened, and so on
    std::string className;
    std::string service;
    IOMethodRequest request;
    IOLiveCounts liveCounts; // at the time of the call
};

class IOLocalRegistry : public IORegistryBackend {
public:
    IOLocalRegistry();

    void Publish(const std::string& className, const std::string& service);
    void SetMethodStructure(UInt32 selector, std::vector<UInt8> structure);

    void FailMasterPort() { mState->failMasterPort = true; }
    void FailMatching(const std::string& className) { mState->failMatching.insert(className); }
    void FailLookup(const std::string& className) { mState->failLookup.insert(className); }
    void FailOpen() { mState->failOpen = true; }
    // Fails the method from its fromCall-th call on, counted over every connection.
    void FailMethod(UInt32 selector, int fromCall = 1) { mState->failMethod[selector] = fromCall; }

    const std::vector<IOLocalCall>& Calls() const { return mState->calls; }
    // The selectors called on one connection, in order.
    std::vector<UInt32> Selectors(int connection) const;
    int ConnectionsOpened() const { return mState->connectionsOpened; }

    kern_return_t OpenMasterPort(std::shared_ptr<const IORegistryFolder>& registry) override;
    bool CanMatch(const std::string& className) override;
    kern_return_t FindServices(const IORegistryFolder* registry, const std::string& className,
                               std::vector<IOServiceEntry>& services) override;
    kern_return_t OpenService(const std::string& className, const IOServiceEntry& service,
                              std::unique_ptr<IOUserClient>& client) override;

    // Shared with the open connections, which may outlive the registry in a failing test.
    struct State {
        std::map<std::string, std::vector<std::string>> services;
        std::map<UInt32, std::vector<UInt8>> structures;
        bool failMasterPort = false;
        std::set<std::string> failMatching;
        std::set<std::string> failLookup;
        bool failOpen = false;
        std::map<UInt32, int> failMethod;
        std::map<UInt32, int> callsOf;
        std::vector<IOLocalCall> calls;
        int connectionsOpened = 0;
    };

private:
    std::shared_ptr<State> mState;
};
