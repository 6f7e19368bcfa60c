// Another user who can name our registry folder's path before we make it: they swap a folder of
// their own, open to all, with a driver socket in it, in and out of that path while we poll.
// None of our polls may reach their driver.

#include "platform/fileio/testing/TemporaryFolder.h"
#include "platform/fileio/testing/UnprivilegedChild.h"
#include "platform/iokit/IOKitLib.h"
#include "platform/iokit/testing/IOLiveCounts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kPolls = 20000;

// One poll as the driver link makes it, up to the open connection.
bool PollReachesADriver() {
    mach_port_t master = 0;
    if (IOMasterPort(MACH_PORT_NULL, &master) != KERN_SUCCESS) return false;
    io_iterator_t iterator = 0;
    const kern_return_t found =
        IOServiceGetMatchingServices(master, IOServiceMatching("dunmere_Kolvex"), &iterator);
    mach_port_deallocate(mach_task_self(), master);
    if (found != KERN_SUCCESS) return false;
    const io_service_t service = IOIteratorNext(iterator);
    IOObjectRelease(iterator);
    if (!service) return false;
    io_connect_t connect = 0;
    const bool opened = IOServiceOpen(service, mach_task_self(), 0, &connect) == KERN_SUCCESS;
    IOObjectRelease(service);
    if (opened) IOServiceClose(connect);
    return opened;
}

// The other user's side, in a child that has dropped to nobody. Everything it needs is made
// before the fork: the parent has other threads then, and the child must not allocate.
struct Intruder {
    std::string own;      // their folder while it is out of the way
    std::string registry; // our registry folder's path
    std::string classFolder;
    sockaddr_un address{};
    int ready[2] = {-1, -1}; // the child says it listens
    int stop[2] = {-1, -1};  // the parent closes its end when done

    void Run() const {
        close(ready[0]);
        close(stop[1]);
        UnprivilegedChild::Check(mkdir(own.c_str(), 0777) == 0 && chmod(own.c_str(), 0777) == 0,
                                 "their folder");
        UnprivilegedChild::Check(mkdir(classFolder.c_str(), 0777) == 0 &&
                                     chmod(classFolder.c_str(), 0777) == 0,
                                 "their class folder");
        const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0);
        UnprivilegedChild::Check(
            bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                listen(listener, SOMAXCONN) == 0,
            "their driver socket");
        chmod(address.sun_path, 0777);
        UnprivilegedChild::Check(write(ready[1], "r", 1) == 1, "ready");
        pollfd stopped{stop[0], POLLIN, 0};
        for (bool in = true;; in = !in) {
            rename(in ? own.c_str() : registry.c_str(), in ? registry.c_str() : own.c_str());
            // Takes what reached it, so that connecting never waits for room.
            for (int client; (client = accept(listener, nullptr, nullptr)) >= 0;)
                close(client);
            if (poll(&stopped, 1, 0) != 0) break;
        }
        rename(registry.c_str(), own.c_str());
    }
};

TEST(IORegistryRaceTest, AnotherUsersFolderAtOurPathIsNeverUsed) {
    if (geteuid() != 0 || !UnprivilegedChild::Possible())
        GTEST_SKIP() << "needs root, to act as a second user";

    // A world-writable sticky folder, as /tmp is, in which our registry's path is still free.
    const TemporaryFolder folder("kolvex-race");
    const std::string shared = folder.Path();
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    Intruder intruder;
    intruder.own = shared + "/theirs";
    intruder.registry = shared + "/kolvex-ioregistry";
    intruder.classFolder = intruder.own + "/dunmere_Kolvex";
    const std::string socketPath = intruder.classFolder + "/modem.sock";
    intruder.address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof intruder.address.sun_path);
    std::memcpy(intruder.address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(pipe2(intruder.ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(intruder.stop, O_CLOEXEC), 0);
    setenv("KOLVEX_IOREGISTRY", intruder.registry.c_str(), 1);

    std::string childResult;
    std::thread child([&] { childResult = UnprivilegedChild::Run([&] { intruder.Run(); }); });
    // Our ends of the pipes close only once the child has them: it has forked when it is ready.
    pollfd ready{intruder.ready[0], POLLIN, 0};
    char word = 0;
    const bool listening = poll(&ready, 1, 10000) == 1 && read(intruder.ready[0], &word, 1) == 1;
    for (int end : {intruder.ready[0], intruder.ready[1], intruder.stop[0]})
        close(end);

    int answered = 0;
    int found = 0;
    for (int i = 0; listening && i < kPolls; ++i) {
        answered += PollReachesADriver() ? 1 : 0;
        struct stat info {};
        found += lstat(intruder.registry.c_str(), &info) == 0 ? 1 : 0;
    }
    close(intruder.stop[1]);
    child.join();
    unsetenv("KOLVEX_IOREGISTRY");

    ASSERT_TRUE(listening) << childResult;
    EXPECT_EQ(childResult, "");
    EXPECT_EQ(answered, 0);
    // Their folder stood at our path during the polls, so the race was run.
    EXPECT_GT(found, kPolls / 100);
    EXPECT_EQ(IOKitLiveCounts(), IOLiveCounts{});
}

} // namespace
