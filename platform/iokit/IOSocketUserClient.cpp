/*
 * Talks to a driver process over a sequenced-packet Unix socket. Open connects with send and
 * receive timeouts set. Each CallMethod encodes the request into one frame, sends it, receives one
 * reply frame and decodes it. The first failed exchange marks the connection broken; from then on
 * every call returns kIOReturnNotResponding without touching the socket.
 */
#include "platform/iokit/IOSocketUserClient.h"

#include "platform/iokit/IOSocketAddress.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

bool SetTimeouts(int socket) {
    // kIOCallTimeout is split into whole seconds and the remaining microseconds for timeval: 1000
    // ms gives 1 s and 0 µs, and 1500 ms would give 1 s and 500000 µs.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kIOCallTimeout);
    timeval timeout{};
    timeout.tv_sec = seconds.count();
    timeout.tv_usec =
        std::chrono::duration_cast<std::chrono::microseconds>(kIOCallTimeout - seconds).count();
    return setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0 &&
           setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0;
}

kern_return_t ResultOfErrno() {
    // A send or receive that ran out of time sets EAGAIN or EWOULDBLOCK, so it maps to
    // kIOReturnTimeout; any other error means the driver is not responding.
    return errno == EAGAIN || errno == EWOULDBLOCK ? kIOReturnTimeout : kIOReturnNotResponding;
}

} // namespace

kern_return_t IOSocketUserClient::Open(const std::string& socketPath,
                                       std::unique_ptr<IOUserClient>& client) {
    const std::optional<sockaddr_un> address = IOSocketAddress(socketPath);
    if (!address) return kIOReturnBadArgument;

    FileDescriptor fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0) return kIOReturnNoMemory;
    // The timeouts are set before connect. A connect that gives up with EAGAIN maps to
    // kIOReturnTimeout, and any other failure, such as a socket with no listener, to
    // kIOReturnNoDevice.
    if (!SetTimeouts(fd.Get()) ||
        connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return errno == EAGAIN ? kIOReturnTimeout : kIOReturnNoDevice;
    // The constructor is private, so make_unique cannot reach it here.
    client.reset(new IOSocketUserClient(std::move(fd)));
    return KERN_SUCCESS;
}

IOMethodReply IOSocketUserClient::CallMethod(const IOMethodRequest& request) {
    IOMethodReply reply;
    if (mBroken) {
        reply.result = kIOReturnNotResponding;
        return reply;
    }
    if (const kern_return_t failure = Exchange(request, reply); failure != KERN_SUCCESS) {
        // A failed reply carries only the error, with empty output, even if Exchange had partly
        // filled it.
        mBroken = true;
        reply = IOMethodReply{};
        reply.result = failure;
    }
    return reply;
}

kern_return_t IOSocketUserClient::Exchange(const IOMethodRequest& request, IOMethodReply& reply) {
    EncodeMethodRequest(request, mRequestFrame);
    // MSG_NOSIGNAL turns a closed peer into EPIPE instead of SIGPIPE. A short count is treated as
    // a failure too.
    if (send(mSocket.Get(), mRequestFrame.data(), mRequestFrame.size(), MSG_NOSIGNAL) !=
        ssize_t(mRequestFrame.size()))
        return ResultOfErrno();

    const ssize_t received =
        recv(mSocket.Get(), mReplyBuffer.data(), mReplyBuffer.size(), MSG_TRUNC);
    if (received < 0) return ResultOfErrno();
    // 0 means the driver closed the connection.
    if (received == 0) return kIOReturnNotResponding;
    if (std::size_t(received) > mReplyBuffer.size()) return kIOReturnIPCError;
    std::optional<IOMethodReply> decoded =
        DecodeMethodReply(std::span<const UInt8>(mReplyBuffer.data(), std::size_t(received)));
    // A reply that decodes but does not match the request is refused as well.
    if (!decoded || !ReplyFitsRequest(*decoded, request)) return kIOReturnIPCError;
    reply = std::move(*decoded);
    return KERN_SUCCESS;
}
