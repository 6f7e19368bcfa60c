/*
 * Publishes a sequenced-packet Unix socket in a class folder of the registry and answers method
 * requests on it from one thread. Publish binds and listens under a hidden per-process name,
 * hard-links that name to the public socket name, removes the hidden one and records the inode now
 * at the public name. The destructor removes the public name only while it still has that inode.
 * Serve keeps the listener and up to kMaxClients connections in three parallel vectors. Each
 * request goes to ServeRequest, which decodes it, calls the handler and sends the encoded reply;
 * clients that fail or stay idle past their deadline are dropped.
 */
#include "tools/modemsim/ServicePublisher.h"

#include "platform/iokit/IOSocketAddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Connections served at once; the application holds at most two.
constexpr std::size_t kMaxClients = 16;
constexpr const char* kSocketName = "modem.sock";

// Answers one request; false when the client is gone or did not speak the protocol.
bool ServeRequest(int client, const ServicePublisher::MethodHandler& handler,
                  std::vector<UInt8>& buffer) {
    // MSG_TRUNC makes recv return the whole packet's length even when it is longer than the
    // buffer, so an oversized request is caught below and refused instead of being decoded cut
    // short.
    const ssize_t received = recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    // With nothing to read yet, or an interrupted call, the client is kept; any other error drops
    // it.
    if (received < 0) return errno == EAGAIN || errno == EINTR;
    // Zero means the peer closed; a length past the buffer means the packet did not fit, e.g.
    // kIOMaxRequestFrameSize + 1 bytes.
    if (received == 0 || std::size_t(received) > buffer.size()) return false;
    const std::optional<IOMethodRequest> request =
        DecodeMethodRequest(std::span<const UInt8>(buffer.data(), std::size_t(received)));
    if (!request) return false;
    const std::vector<UInt8> reply = EncodeMethodReply(handler(*request));
    // A short or failed send drops the client; MSG_NOSIGNAL keeps a closed peer from raising
    // SIGPIPE here.
    return send(client, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           ssize_t(reply.size());
}

// The timeout for ppoll until deadline, in wait; null for no deadline.
const timespec* WaitUntil(Clock::time_point deadline, timespec& wait) {
    // Only the listener's deadline is max, and it is the minimum only when no client is open, so
    // ppoll then waits without limit.
    if (deadline == Clock::time_point::max()) return nullptr;
    // Clamped at zero so a passed deadline polls without waiting instead of giving a negative
    // time; e.g. 2.5 s left gives tv_sec 2 and tv_nsec 500000000.
    const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    wait.tv_sec = seconds.count();
    wait.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
    return &wait;
}

} // namespace

std::unique_ptr<ServicePublisher> ServicePublisher::Publish(const std::string& className,
                                                            std::string& error) {
    // Checked before the name is used to make a folder inside the registry.
    if (!IOIsValidClassName(className)) {
        error = "not a usable class name: " + className;
        return nullptr;
    }
    const std::unique_ptr<IORegistryFolder> registry =
        IORegistryFolder::Make(IORegistryFolderPath(), error);
    if (!registry) return nullptr;
    std::unique_ptr<IORegistryFolder> folder = registry->MakeInside(className, error);
    if (!folder) return nullptr;
    const int fd = folder->Descriptor();

    // The process ID keeps two drivers starting at once from binding the same hidden name.
    const std::string setupName = ".modem.sock." + std::to_string(getpid());
    const std::string socketPath = folder->Path() + "/" + kSocketName;
    const std::string setupPath = folder->Path() + "/" + setupName;
    const std::optional<sockaddr_un> address = IOSocketAddress(folder->PathThrough(kSocketName));
    const std::optional<sockaddr_un> setupAddress = IOSocketAddress(folder->PathThrough(setupName));
    if (!address || !setupAddress) {
        error = "no socket address can name " + setupPath;
        return nullptr;
    }
    // A driver that still answers at the public name is refused; a socket that no longer answers
    // is replaced further down.
    if (IOSocketAnswers(*address)) {
        error = "class " + className + " is already being served at " + socketPath;
        return nullptr;
    }

    FileDescriptor listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.Get() < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    // Clears a hidden name left by an earlier process with the same ID, since bind fails on a path
    // that exists.
    unlinkat(fd, setupName.c_str(), 0);
    if (bind(listener.Get(), reinterpret_cast<const sockaddr*>(&*setupAddress),
             sizeof *setupAddress) != 0 ||
        listen(listener.Get(), SOMAXCONN) != 0) {
        error = "cannot listen at " + setupPath + ": " + std::strerror(errno);
        unlinkat(fd, setupName.c_str(), 0);
        return nullptr;
    }
    // A socket left by a driver that was killed answers no more; this one takes its place.
    unlinkat(fd, kSocketName, 0);
    // linkat puts the listening socket at the public name in one step and fails with EEXIST if
    // another driver linked there after the unlink above; errno is saved before the next unlink
    // can change it.
    const bool linked = linkat(fd, setupName.c_str(), fd, kSocketName, 0) == 0;
    const int linkError = errno;
    unlinkat(fd, setupName.c_str(), 0);
    struct stat info {};
    // The inode is read from the public name so the destructor can tell this socket from one that
    // has replaced it.
    if (!linked || fstatat(fd, kSocketName, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        error = linkError == EEXIST
                    ? "class " + className + " is already being served at " + socketPath
                    : "cannot publish " + socketPath + ": " + std::strerror(linkError);
        return nullptr;
    }
    return std::unique_ptr<ServicePublisher>(
        new ServicePublisher(std::move(listener), std::move(folder), info.st_ino));
}

// The public name is unlinked only while its inode is still the one recorded in Publish, so a
// socket another driver has published there since is left in place.
ServicePublisher::~ServicePublisher() {
    mListener.Close();
    struct stat info {};
    if (fstatat(mFolder->Descriptor(), kSocketName, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        info.st_ino == mSocketInode)
        unlinkat(mFolder->Descriptor(), kSocketName, 0);
}

std::string ServicePublisher::SocketPath() const {
    return mFolder->Path() + "/" + kSocketName;
}

void ServicePublisher::Serve(const MethodHandler& handler, const sigset_t& waitMask,
                             const volatile std::sig_atomic_t& stop) {
    // The listener first, then the clients; each client's descriptor and deadline at the same
    // place (none for the listener).
    std::vector<pollfd> fds{{mListener.Get(), POLLIN, 0}};
    std::vector<FileDescriptor> clients;
    clients.emplace_back(-1); // the listener's place: mListener holds it
    // The listener's deadline never passes, so it never causes a timeout or an erase.
    std::vector<Clock::time_point> deadlines{Clock::time_point::max()};
    // One buffer serves every client; each request is decoded from it before the next recv
    // overwrites it.
    std::vector<UInt8> buffer(kIOMaxRequestFrameSize);
    while (!stop) {
        timespec wait{};
        // The nearest deadline sets the timeout, so an idle client is closed on time even when no
        // traffic arrives.
        const timespec* timeout =
            WaitUntil(*std::min_element(deadlines.begin(), deadlines.end()), wait);
        // waitMask is in force only inside ppoll, so a stop signal is taken here and returns
        // EINTR; the loop then checks stop again.
        if (ppoll(fds.data(), fds.size(), timeout, &waitMask) < 0) {
            if (errno == EINTR) continue;
            // Any other error ends serving.
            break;
        }
        const Clock::time_point now = Clock::now();
        // Clients first, so that a closed one frees its place before a new one is let in.
        for (std::size_t i = fds.size() - 1; i > 0; --i) {
            // Without an event a client stays only while its deadline lies ahead.
            bool keep = now < deadlines[i];
            if (fds[i].revents != 0) {
                // POLLHUP or POLLERR without POLLIN drops the client; any event restarts the idle
                // deadline, so a client that sends one request and then nothing is closed at the
                // first wake 2 s later.
                keep = (fds[i].revents & POLLIN) != 0 && ServeRequest(fds[i].fd, handler, buffer);
                deadlines[i] = now + kIdleClientDeadline;
            }
            if (!keep) {
                // The three vectors are erased at the same index so they stay aligned.
                fds.erase(fds.begin() + std::ptrdiff_t(i));
                clients.erase(clients.begin() + std::ptrdiff_t(i));
                deadlines.erase(deadlines.begin() + std::ptrdiff_t(i));
            }
        }
        if (fds[0].revents & POLLIN) {
            FileDescriptor client(
                accept4(mListener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            // One connection is accepted per wake; one over the limit is accepted but not kept.
            // fds also holds the listener, so a size of 16 (15 clients) still admits a sixteenth.
            if (client.Get() >= 0 && fds.size() <= kMaxClients) {
                fds.push_back({client.Get(), POLLIN, 0});
                clients.push_back(std::move(client));
                deadlines.push_back(now + kIdleClientDeadline);
            }
        }
    }
}
