#pragma once
// Publishes one user-client service in the registry folder and serves its connections on one
// thread. The socket is set up under a hidden name and linked into place once it listens, so a
// client never meets a socket that does not answer yet; it is removed again when the publisher
// goes, unless another driver has taken the name since. The class folder is held open and
// reached through its descriptor, so that the checked folder is the one published in.

#include "platform/fileio/FileDescriptor.h"
#include "platform/iokit/IOMethodMessage.h"
#include "platform/iokit/IORegistryFolder.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

// A connection that sends no request for this long is closed, so that idle clients cannot
// keep the places of the ones that poll.
inline constexpr std::chrono::milliseconds kIdleClientDeadline{2000};

class ServicePublisher {
public:
    using MethodHandler = std::function<IOMethodReply(const IOMethodRequest&)>;

    // Null with the reason in error when the registry folder cannot be used or the class name is
    // already being served.
    static std::unique_ptr<ServicePublisher> Publish(const std::string& className,
                                                     std::string& error);
    ~ServicePublisher();
    ServicePublisher(const ServicePublisher&) = delete;
    ServicePublisher& operator=(const ServicePublisher&) = delete;

    // Where the socket was published, for messages.
    std::string SocketPath() const;

    // Serves until stop is set; waitMask is the signal mask while waiting, so that a signal
    // blocked elsewhere can end the wait.
    void Serve(const MethodHandler& handler, const sigset_t& waitMask,
               const volatile std::sig_atomic_t& stop);

private:
    ServicePublisher(FileDescriptor listener, std::unique_ptr<IORegistryFolder> folder,
                     ino_t socketInode)
        : mListener(std::move(listener)), mFolder(std::move(folder)), mSocketInode(socketInode) {}

    FileDescriptor mListener;
    std::unique_ptr<IORegistryFolder> mFolder;
    ino_t mSocketInode;
};
