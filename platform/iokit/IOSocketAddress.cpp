/*
 * Builds the Unix socket address for a driver's socket path and probes whether a driver listens
 * there. A path too long to fit sun_path gives no address at all, so it is never cut short.
 */
#include "platform/iokit/IOSocketAddress.h"

#include "platform/fileio/FileDescriptor.h"

#include <cstring>
#include <sys/socket.h>

std::optional<sockaddr_un> IOSocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path of exactly sizeof sun_path bytes is refused too, because the memcpy below also copies
    // the terminating zero.
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool IOSocketAnswers(const sockaddr_un& address) {
    // connect succeeds only while a listener is bound at the path, so a socket file whose driver
    // has gone answers false.
    const FileDescriptor probe(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    return probe.Get() >= 0 &&
           connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}
