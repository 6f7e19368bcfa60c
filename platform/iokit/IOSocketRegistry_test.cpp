/*
 * Tests the socket registry through the IOKit calls. A TestDriver binds a sequenced-packet socket
 * in a temporary registry's class folder and serves one connection on a thread. It can answer,
 * stay silent, cut a frame short, hang up, send too much or close at once. The tests check each
 * call's result and buffer, which sockets a lookup lists, which class names and registry folders
 * are refused, and that lookups stay in the folder the master port checked. TearDown requires that
 * no registry objects are still alive when each test ends.
 */
#include "platform/iokit/IOSocketRegistry.h"

#include "platform/iokit/IOKitLib.h"
#include "platform/iokit/IORegistryFolder.h"
#include "platform/iokit/IOSocketUserClient.h"
#include "platform/iokit/testing/IOLiveCounts.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// How the test driver treats each request.
enum class Driver { kAnswers, kSilent, kGarbage, kHangsUp, kOversized, kClosesAtOnce };

// A driver process's side, reduced to one connection served on a thread.
class TestDriver {
public:
    TestDriver(const std::string& folder, const std::string& name, Driver behaviour)
        : mPath(folder + "/" + name), mBehaviour(behaviour) {
        // mkdir fails harmlessly when the folder already exists, as it does when several drivers
        // share a class folder.
        mkdir(folder.c_str(), 0700);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, mPath.c_str());
        mListener = socket(AF_UNIX, SOCK_SEQPACKET, 0);
        bind(mListener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // The socket is bound and listening before the constructor returns, so a lookup made right
        // after construction finds it and can connect.
        listen(mListener, 4);
        mThread = std::thread([this] { Serve(); });
    }

    ~TestDriver() {
        // shutdown wakes a Serve still blocked in accept when no client connected, so the join
        // cannot hang. The close comes after the join, so Serve never uses a closed descriptor.
        // The socket file itself is left in place.
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
    }

private:
    void Serve() {
        // Only one connection is served; a second client would wait in the backlog.
        const int client = accept(mListener, nullptr, nullptr);
        if (client < 0) return;
        if (mBehaviour == Driver::kClosesAtOnce) {
            // Closing before reading means the client's first send finds the peer gone.
            close(client);
            return;
        }
        // A buffer of the largest request frame size, so each recv takes one whole packet.
        std::vector<UInt8> buffer(kIOMaxRequestFrameSize);
        ssize_t got = 0;
        while ((got = recv(client, buffer.data(), buffer.size(), 0)) > 0) {
            const auto request = DecodeMethodRequest(std::span(buffer.data(), std::size_t(got)));
            IOMethodReply reply;
            // The answer is structureOutputSize bytes of 0x5A, as asked for by the decoded
            // request.
            reply.structureOutput.assign(request->structureOutputSize, 0x5A);
            std::vector<UInt8> frame = EncodeMethodReply(reply);
            // Silent reads and drops every request, so the client's receive waits out
            // kIOCallTimeout and gives kIOReturnTimeout.
            if (mBehaviour == Driver::kSilent) continue;
            // HangsUp closes the connection without replying, so the client's recv returns 0 and
            // gives kIOReturnNotResponding.
            if (mBehaviour == Driver::kHangsUp) break;
            if (mBehaviour == Driver::kGarbage) frame.resize(frame.size() - 1);
            // Oversized sends one more output byte than was asked for: 5 bytes for a 4-byte
            // request, which the client must refuse without copying any of it.
            if (mBehaviour == Driver::kOversized) {
                reply.structureOutput.push_back(0x5A);
                frame = EncodeMethodReply(reply);
            }
            // MSG_NOSIGNAL turns a send to a client that has gone into EPIPE, instead of a SIGPIPE
            // that would end the test process.
            send(client, frame.data(), frame.size(), MSG_NOSIGNAL);
        }
        close(client);
    }

    std::string mPath;
    Driver mBehaviour;
    int mListener = -1;
    std::thread mThread;
};

class IOSocketRegistryTest : public ::testing::Test {
protected:
    std::string ClassFolder(const std::string& className) const {
        return mRegistry.Path() + "/" + className;
    }

    // Master port, lookup and the first service; 0 when any step failed.
    io_service_t FirstService(const char* className) {
        // The master port and the iterator are released before returning, so the caller owns only
        // the service handle.
        mach_port_t master = 0;
        if (IOMasterPort(MACH_PORT_NULL, &master) != KERN_SUCCESS) return 0;
        io_iterator_t iterator = 0;
        const kern_return_t found =
            IOServiceGetMatchingServices(master, IOServiceMatching(className), &iterator);
        mach_port_deallocate(mach_task_self(), master);
        if (found != KERN_SUCCESS) return 0;
        const io_service_t service = IOIteratorNext(iterator);
        IOObjectRelease(iterator);
        return service;
    }

    // The caller owns the returned connection and must close it, or TearDown's counts fail.
    io_connect_t Connect(const char* className) {
        const io_service_t service = FirstService(className);
        io_connect_t connect = 0;
        if (service) {
            EXPECT_EQ(IOServiceOpen(service, mach_task_self(), 0, &connect), KERN_SUCCESS);
            IOObjectRelease(service);
        }
        return connect;
    }

    kern_return_t Read(io_connect_t connect, UInt8 (&buffer)[8], IOByteCount size) {
        // This is selector 2 with no scalar input, asking for size bytes of structure output into
        // buffer. The test driver fills those bytes with 0x5A.
        return IOConnectMethodScalarIStructureO(connect, 2, 0, &size, nullptr, buffer);
    }

    // Every counter must be back at zero: each master port, iterator, service and connection a
    // test made must have been released.
    void TearDown() override { EXPECT_EQ(IOKitLiveCounts(), IOLiveCounts{}); }

    IOTemporaryRegistry mRegistry;
};

TEST_F(IOSocketRegistryTest, CallsTheDriverOverItsSocket) {
    TestDriver driver(ClassFolder("dunmere_Kolvex"), "modem.sock", Driver::kAnswers);
    const io_connect_t connect = Connect("dunmere_Kolvex");
    ASSERT_NE(connect, 0u);
    UInt8 buffer[8] = {};
    // Six bytes are asked for out of eight, so bytes 6 and 7 must stay 0.
    EXPECT_EQ(Read(connect, buffer, 6), KERN_SUCCESS);
    // Six bytes asked for, six written.
    EXPECT_EQ(std::vector<UInt8>(buffer, buffer + 8),
              (std::vector<UInt8>{0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0, 0}));
    // A second call on the same connection succeeds, so a connection stays usable after a
    // successful call.
    EXPECT_EQ(IOConnectMethodScalarIScalarO(connect, 0, 0, 0), KERN_SUCCESS);
    EXPECT_EQ(IOServiceClose(connect), KERN_SUCCESS);
}

struct BadDriverRow {
    const char* name;
    Driver behaviour;
    // The result the 4-byte read must give for this behaviour.
    kern_return_t result;
};

class IOSocketBadDriverTest : public IOSocketRegistryTest,
                              public ::testing::WithParamInterface<BadDriverRow> {};

// A driver that misbehaves gives an error, never a hang or a write past the buffer, and the
// connection is not used again.
TEST_P(IOSocketBadDriverTest, GivesAnErrorResult) {
    TestDriver driver(ClassFolder("dunmere_Kolvex"), "modem.sock", GetParam().behaviour);
    const io_connect_t connect = Connect("dunmere_Kolvex");
    ASSERT_NE(connect, 0u);
    UInt8 buffer[8] = {};
    // Whatever the driver does, the read must give the row's error and leave all eight bytes zero.
    EXPECT_EQ(Read(connect, buffer, 4), GetParam().result);
    EXPECT_EQ(std::vector<UInt8>(buffer, buffer + 8), std::vector<UInt8>(8, 0));
    // After any failure the connection is marked broken, so this call gives kIOReturnNotResponding
    // whatever the driver would do.
    EXPECT_EQ(IOConnectMethodScalarIScalarO(connect, 1, 0, 0), kIOReturnNotResponding);
    IOServiceClose(connect);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, IOSocketBadDriverTest,
    ::testing::Values(BadDriverRow{"Silent", Driver::kSilent, kIOReturnTimeout},
                      BadDriverRow{"Garbage", Driver::kGarbage, kIOReturnIPCError},
                      BadDriverRow{"HangsUp", Driver::kHangsUp, kIOReturnNotResponding},
                      BadDriverRow{"Oversized", Driver::kOversized, kIOReturnIPCError}),
    [](const ::testing::TestParamInfo<BadDriverRow>& row) { return std::string(row.param.name); });

TEST_F(IOSocketRegistryTest, DriverGoneBeforeTheCallGivesAnError) {
    io_connect_t connect = 0;
    {
        // Connect succeeds because connect completes against the listener. The driver then closes
        // that connection and leaves scope before any call is made.
        TestDriver driver(ClassFolder("dunmere_Kolvex"), "modem.sock", Driver::kClosesAtOnce);
        connect = Connect("dunmere_Kolvex");
        ASSERT_NE(connect, 0u);
    }
    // Writing to the closed socket must not raise SIGPIPE.
    EXPECT_NE(IOConnectMethodScalarIScalarO(connect, 0, 0, 0), KERN_SUCCESS);
    IOServiceClose(connect);
}

TEST_F(IOSocketRegistryTest, LookupListsOnlyPublishedSocketsInOrder) {
    // Created b, then a, then a socket whose name begins with '.', so the expected order can only
    // come from sorting by name.
    TestDriver second(ClassFolder("dunmere_Kolvex"), "b.sock", Driver::kAnswers);
    TestDriver first(ClassFolder("dunmere_Kolvex"), "a.sock", Driver::kAnswers);
    TestDriver settingUp(ClassFolder("dunmere_Kolvex"), ".setup", Driver::kAnswers);
    // A plain file in the class folder is not a socket and must not be listed.
    std::ofstream(ClassFolder("dunmere_Kolvex") + "/notes.txt") << "not a socket";
    std::vector<IOServiceEntry> services;
    IOSocketRegistry registry;
    std::shared_ptr<const IORegistryFolder> folder;
    ASSERT_EQ(registry.OpenMasterPort(folder), KERN_SUCCESS);
    ASSERT_EQ(registry.FindServices(folder.get(), "dunmere_Kolvex", services), KERN_SUCCESS);
    std::vector<std::string> names;
    for (const IOServiceEntry& service : services)
        names.push_back(service.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.sock", "b.sock"}));
    // This class has no folder, so the lookup succeeds with an empty list.
    ASSERT_EQ(registry.FindServices(folder.get(), "halvorn_KolvexModemType", services),
              KERN_SUCCESS);
    EXPECT_TRUE(services.empty());
}

TEST_F(IOSocketRegistryTest, RefusesClassNamesThatLeaveTheirFolder) {
    mkdir(ClassFolder("x").c_str(), 0700);
    // outside.sock sits in the registry folder itself, so a class name that resolved to the
    // registry would list it. The folder x exists so that "x/.." resolves.
    TestDriver outside(mRegistry.Path(), "outside.sock", Driver::kAnswers);
    for (const char* name : {"..", "x/..", "../x", ""}) {
        mach_port_t master = 0;
        ASSERT_EQ(IOMasterPort(MACH_PORT_NULL, &master), KERN_SUCCESS);
        // The iterator starts at 1, so the check below proves the failed call wrote 0.
        io_iterator_t iterator = 1;
        EXPECT_NE(IOServiceGetMatchingServices(master, IOServiceMatching(name), &iterator),
                  KERN_SUCCESS)
            << name;
        EXPECT_EQ(iterator, 0u);
        mach_port_deallocate(mach_task_self(), master);
    }
}

TEST_F(IOSocketRegistryTest, MissingRegistryIsEmptyAndAnOpenOneIsRefused) {
    // The registry path is pointed at a folder that does not exist: the lookup finds nothing, yet
    // the master port still succeeds.
    setenv("KOLVEX_IOREGISTRY", (mRegistry.Path() + "/none").c_str(), 1);
    EXPECT_EQ(FirstService("dunmere_Kolvex"), 0u);
    mach_port_t master = 0;
    EXPECT_EQ(IOMasterPort(MACH_PORT_NULL, &master), KERN_SUCCESS);
    mach_port_deallocate(mach_task_self(), master);

    setenv("KOLVEX_IOREGISTRY", mRegistry.Path().c_str(), 1);
    // Making the registry folder writable by every user gets the master port refused.
    chmod(mRegistry.Path().c_str(), 0777);
    EXPECT_EQ(IOMasterPort(MACH_PORT_NULL, &master), kIOReturnNotPermitted);

    // The folder goes back to 0700 before the fixture's teardown.
    chmod(mRegistry.Path().c_str(), 0700);
}

TEST_F(IOSocketRegistryTest, LookupsLookInTheFolderTheMasterPortChecked) {
    TestDriver ours(ClassFolder("dunmere_Kolvex"), "ours.sock", Driver::kAnswers);
    mach_port_t master = 0;
    // This master port checks the real registry before the folder is moved away.
    ASSERT_EQ(IOMasterPort(MACH_PORT_NULL, &master), KERN_SUCCESS);
    // Another folder, open to all and with a driver of its own, takes the registry's place.
    const std::string checked = mRegistry.Path() + ".checked";
    ASSERT_EQ(rename(mRegistry.Path().c_str(), checked.c_str()), 0);
    mkdir(mRegistry.Path().c_str(), 0777);
    chmod(mRegistry.Path().c_str(), 0777);
    {
        // A driver that closes at once: if the lookup reached it, the read below could not
        // succeed.
        TestDriver theirs(ClassFolder("dunmere_Kolvex"), "theirs.sock", Driver::kClosesAtOnce);
        io_iterator_t iterator = 0;
        ASSERT_EQ(
            IOServiceGetMatchingServices(master, IOServiceMatching("dunmere_Kolvex"), &iterator),
            KERN_SUCCESS);
        const io_service_t service = IOIteratorNext(iterator);
        EXPECT_NE(service, 0u);
        EXPECT_EQ(IOIteratorNext(iterator), 0u); // ours alone
        io_connect_t connect = 0;
        EXPECT_EQ(IOServiceOpen(service, mach_task_self(), 0, &connect), KERN_SUCCESS);
        UInt8 buffer[8] = {};
        // The read succeeds only if the connection reached ours.sock, in the checked folder.
        EXPECT_EQ(Read(connect, buffer, sizeof buffer), KERN_SUCCESS);
        IOServiceClose(connect);
        IOObjectRelease(service);
        IOObjectRelease(iterator);
    }
    mach_port_deallocate(mach_task_self(), master);
    std::filesystem::remove_all(mRegistry.Path());
    rename(checked.c_str(), mRegistry.Path().c_str());
}

TEST_F(IOSocketRegistryTest, StaleSocketCannotBeOpened) {
    { TestDriver gone(ClassFolder("dunmere_Kolvex"), "modem.sock", Driver::kAnswers); }
    const io_service_t service = FirstService("dunmere_Kolvex");
    ASSERT_NE(service, 0u);
    io_connect_t connect = 0;
    EXPECT_EQ(IOServiceOpen(service, mach_task_self(), 0, &connect), kIOReturnNoDevice);
    EXPECT_EQ(connect, 0u);
    IOObjectRelease(service);
}

} // namespace
