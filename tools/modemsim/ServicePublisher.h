#pragma once
// Publishes one user-client service in the registry folder and serves its connections on one
// thread. The socket is set up under a hidden name and linked into place once it listens, so a
// client never meets a socket that does not answer yet; it is removed again when the publisher
// goes, unless another driver has taken the name since.

#include "iokit/IOMethodMessage.h"

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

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

    const std::string& SocketPath() const { return mSocketPath; }

    // Serves until stop is set; waitMask is the signal mask while waiting, so that a signal
    // blocked elsewhere can end the wait.
    void Serve(const MethodHandler& handler, const sigset_t& waitMask,
               const volatile std::sig_atomic_t& stop);

private:
    ServicePublisher(int listener, std::string socketPath, ino_t socketInode)
        : mListener(listener), mSocketPath(std::move(socketPath)), mSocketInode(socketInode) {}

    int mListener;
    std::string mSocketPath;
    ino_t mSocketInode;
};
