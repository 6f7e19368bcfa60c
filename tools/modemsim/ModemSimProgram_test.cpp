// The simulated driver as a process: publishing, refusals, clean-up and the setting record.

#include "iokit/IOTemporaryRegistry.h"
#include "tools/modemsim/ModemSimProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

class ModemSimProgramTest : public ::testing::Test {
protected:
    std::string SocketPath(const std::string& className = "dunmere_Kolvex") const {
        return mRegistry.Path() + "/" + className + "/modem.sock";
    }

    IOTemporaryRegistry mRegistry;
};

TEST_F(ModemSimProgramTest, HelpShowsUsageAndBadOptionsAreRefused) {
    EXPECT_EQ(RunModemSimToExit({"--help"}).exitStatus, 0);
    const ModemSimRun bad = RunModemSimToExit({"--fail", "12"});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.errorOutput.find("usage:"), std::string::npos);
}

TEST_F(ModemSimProgramTest, PublishesAndRemovesItsSocketOnTerm) {
    ModemSimProcess driver;
    ASSERT_TRUE(driver.Start({"--class", "halvorn_KolvexModemType"}, "halvorn_KolvexModemType"));
    EXPECT_TRUE(Exists(SocketPath("halvorn_KolvexModemType")));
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
    driver.Kill();
    ASSERT_TRUE(Exists(SocketPath()));
    EXPECT_TRUE(driver.Start({}));
}

TEST_F(ModemSimProgramTest, RefusesARegistryFolderOpenToOthers) {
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
