// The simulated driver as a process: publishing, refusals, clean-up and the setting record.

#include "driverlink/DriverMethods.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/iokit/IOSocketUserClient.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"
#include "tools/modemsim/ServicePublisher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

// lstat does not follow a link, so any entry at the path counts, whatever its kind.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The tests expect the driver to publish under mRegistry's folder, in a directory named after the
// class with modem.sock inside, as SocketPath builds it.
class ModemSimProgramTest : public ::testing::Test {
protected:
    std::unique_ptr<IOUserClient> Connect() {
        std::unique_ptr<IOUserClient> client;
        // Uses EXPECT rather than ASSERT, so a failed open is recorded and a null client is
        // returned; callers check it with ASSERT_TRUE.
        EXPECT_EQ(IOSocketUserClient::Open(SocketPath(), client), KERN_SUCCESS);
        return client;
    }

    static kern_return_t CallOpen(IOUserClient& client) {
        // Only the selector is set; the rest keeps the request's defaults.
        IOMethodRequest request;
        request.selector = MethodOpen;
        return client.CallMethod(request).result;
    }

    std::string SocketPath(const std::string& className = "dunmere_Kolvex") const {
        return mRegistry.Path() + "/" + className + "/modem.sock";
    }

    IOTemporaryRegistry mRegistry;
};

TEST_F(ModemSimProgramTest, HelpShowsUsageAndBadOptionsAreRefused) {
    EXPECT_EQ(RunModemSimToExit({"--help"}).exitStatus, 0);
    // 12 is outside the 0 to 8 range that --fail takes, so the run exits with 2 and prints the
    // usage.
    const ModemSimRun bad = RunModemSimToExit({"--fail", "12"});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.errorOutput.find("usage:"), std::string::npos);
}

TEST_F(ModemSimProgramTest, PublishesAndRemovesItsSocketOnTerm) {
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start({"--class", "halvorn_KolvexModemType"}, "halvorn_KolvexModemType"));
    EXPECT_TRUE(Exists(SocketPath("halvorn_KolvexModemType")));
    // A clean stop returns status 0 and removes the socket.
    EXPECT_EQ(driver.Stop(), 0);
    EXPECT_FALSE(Exists(SocketPath("halvorn_KolvexModemType")));
}

TEST_F(ModemSimProgramTest, RefusesAClassAlreadyServed) {
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start({}));
    const ModemSimRun second = RunModemSimToExit({});
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_NE(second.errorOutput.find("already being served"), std::string::npos)
        << second.errorOutput;
    // The first one still serves.
    EXPECT_TRUE(Exists(SocketPath()));
}

TEST_F(ModemSimProgramTest, TakesThePlaceOfAKilledDriver) {
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start({}));
    // Killing leaves the socket file behind, as the next line confirms, and a fresh start must
    // still take its place.
    driver.Kill();
    ASSERT_TRUE(Exists(SocketPath()));
    EXPECT_TRUE(driver.Start({}));
}

// Sixteen connections fill every place; those that send nothing lose theirs after a while, and
// one that keeps calling keeps its own.
TEST_F(ModemSimProgramTest, IdleClientsGiveUpTheirPlaces) {
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start({}));
    // One busy client and fifteen idle ones make sixteen. The seventeenth still connects, but its
    // Open is answered with kIOReturnNotResponding.
    const std::unique_ptr<IOUserClient> busy = Connect();
    ASSERT_TRUE(busy);
    std::vector<std::unique_ptr<IOUserClient>> idle;
    for (int i = 0; i < 15; ++i)
        idle.push_back(Connect());
    EXPECT_EQ(CallOpen(*busy), KERN_SUCCESS);
    const std::unique_ptr<IOUserClient> refused = Connect();
    ASSERT_TRUE(refused);
    EXPECT_EQ(CallOpen(*refused), kIOReturnNotResponding);

    // Waits the idle deadline plus half a second while the busy client calls every quarter
    // deadline, so only the idle ones stay quiet long enough to lose their places.
    const auto end =
        std::chrono::steady_clock::now() + kIdleClientDeadline + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kIdleClientDeadline / 4);
        EXPECT_EQ(CallOpen(*busy), KERN_SUCCESS);
    }
    EXPECT_EQ(CallOpen(*idle.front()), kIOReturnNotResponding);
    // A new connection takes one of the freed places.
    const std::unique_ptr<IOUserClient> application = Connect();
    ASSERT_TRUE(application);
    EXPECT_EQ(CallOpen(*application), KERN_SUCCESS);
}

TEST_F(ModemSimProgramTest, RefusesARegistryFolderOpenToOthers) {
    // 0755 lets others read the folder, which the driver must refuse with an error naming the
    // path; 0700 is restored right after the run.
    chmod(mRegistry.Path().c_str(), 0755);
    const ModemSimRun run = RunModemSimToExit({});
    chmod(mRegistry.Path().c_str(), 0700);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorOutput.find(mRegistry.Path()), std::string::npos) << run.errorOutput;
}

TEST_F(ModemSimProgramTest, RefusesARecordFileItCannotOpen) {
    const ModemSimRun run = RunModemSimToExit({"--record", mRegistry.Path() + "/no/such/file"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorOutput.find("cannot open"), std::string::npos) << run.errorOutput;
}

} // namespace
