#pragma once
// A user-client connection to a driver process: a sequenced-packet Unix socket, one request
// frame and one reply frame per call. Every send and receive gives up after kIOCallTimeout; after
// any failure the connection is dead, since a late reply would answer the wrong call.

#include "platform/fileio/FileDescriptor.h"
#include "platform/iokit/IORegistryBackend.h"

#include <array>
#include <chrono>

inline constexpr std::chrono::milliseconds kIOCallTimeout{1000};

class IOSocketUserClient : public IOUserClient {
public:
    static kern_return_t Open(const std::string& socketPath, std::unique_ptr<IOUserClient>& client);

    IOSocketUserClient(const IOSocketUserClient&) = delete;
    IOSocketUserClient& operator=(const IOSocketUserClient&) = delete;

    IOMethodReply CallMethod(const IOMethodRequest& request) override;

private:
    explicit IOSocketUserClient(FileDescriptor socket) : mSocket(std::move(socket)) {}

    kern_return_t Exchange(const IOMethodRequest& request, IOMethodReply& reply);

    FileDescriptor mSocket;
    bool mBroken = false;
    std::vector<UInt8> mRequestFrame; // one buffer for the frames of all calls
    std::array<UInt8, kIOMaxReplyFrameSize> mReplyBuffer;
};
