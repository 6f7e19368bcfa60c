#include "tools/modemsim/ServicePublisher.h"

#include "iokit/IORegistryFolder.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Connections served at once; the application holds at most two.
constexpr std::size_t kMaxClients = 16;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// True when a driver answers at path.
bool IsServed(const sockaddr_un& address) {
    const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const bool answered =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answered;
}

// Answers one request; false when the client is gone or did not speak the protocol.
bool ServeRequest(int client, const ServicePublisher::MethodHandler& handler,
                  std::vector<UInt8>& buffer) {
    const ssize_t received = recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (received < 0) return errno == EAGAIN || errno == EINTR;
    if (received == 0 || std::size_t(received) > buffer.size()) return false;
    const std::optional<IOMethodRequest> request =
        DecodeMethodRequest(std::span<const UInt8>(buffer.data(), std::size_t(received)));
    if (!request) return false;
    const std::vector<UInt8> reply = EncodeMethodReply(handler(*request));
    return send(client, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           ssize_t(reply.size());
}

} // namespace

std::unique_ptr<ServicePublisher> ServicePublisher::Publish(const std::string& className,
                                                            std::string& error) {
    const std::string registry = IORegistryFolderPath();
    const std::string folder = registry + "/" + className;
    if (!IOIsValidClassName(className)) {
        error = "not a usable class name: " + className;
        return nullptr;
    }
    if (!IOMakePrivateFolder(registry, error) || !IOMakePrivateFolder(folder, error))
        return nullptr;

    const std::string socketPath = folder + "/modem.sock";
    const std::string setupPath = folder + "/.modem.sock." + std::to_string(getpid());
    sockaddr_un address{};
    sockaddr_un setupAddress{};
    if (!MakeAddress(socketPath, address) || !MakeAddress(setupPath, setupAddress)) {
        error = "the registry folder's path is too long for a socket: " + folder;
        return nullptr;
    }
    if (IsServed(address)) {
        error = "class " + className + " is already being served at " + socketPath;
        return nullptr;
    }

    const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    unlink(setupPath.c_str());
    if (bind(listener, reinterpret_cast<const sockaddr*>(&setupAddress), sizeof setupAddress) !=
            0 ||
        listen(listener, SOMAXCONN) != 0) {
        error = "cannot listen at " + setupPath + ": " + std::strerror(errno);
        close(listener);
        unlink(setupPath.c_str());
        return nullptr;
    }
    // A socket left by a driver that was killed answers no more; this one takes its place.
    unlink(socketPath.c_str());
    const bool linked = link(setupPath.c_str(), socketPath.c_str()) == 0;
    const int linkError = errno;
    unlink(setupPath.c_str());
    struct stat info {};
    if (!linked || lstat(socketPath.c_str(), &info) != 0) {
        error = linkError == EEXIST
                    ? "class " + className + " is already being served at " + socketPath
                    : "cannot publish " + socketPath + ": " + std::strerror(linkError);
        close(listener);
        return nullptr;
    }
    return std::unique_ptr<ServicePublisher>(
        new ServicePublisher(listener, socketPath, info.st_ino));
}

ServicePublisher::~ServicePublisher() {
    close(mListener);
    struct stat info {};
    if (lstat(mSocketPath.c_str(), &info) == 0 && info.st_ino == mSocketInode)
        unlink(mSocketPath.c_str());
}

void ServicePublisher::Serve(const MethodHandler& handler, const sigset_t& waitMask,
                             const volatile std::sig_atomic_t& stop) {
    std::vector<pollfd> fds{{mListener, POLLIN, 0}};
    std::vector<UInt8> buffer(kIOMaxRequestFrameSize);
    while (!stop) {
        if (ppoll(fds.data(), fds.size(), nullptr, &waitMask) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Clients first, so that a closed one frees its place before a new one is let in.
        for (std::size_t i = fds.size() - 1; i > 0; --i) {
            if (fds[i].revents == 0) continue;
            if ((fds[i].revents & POLLIN) == 0 || !ServeRequest(fds[i].fd, handler, buffer)) {
                close(fds[i].fd);
                fds.erase(fds.begin() + std::ptrdiff_t(i));
            }
        }
        if (fds[0].revents & POLLIN) {
            const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0 && fds.size() <= kMaxClients)
                fds.push_back({client, POLLIN, 0});
            else if (client >= 0)
                close(client);
        }
    }
    for (std::size_t i = 1; i < fds.size(); ++i)
        close(fds[i].fd);
}
