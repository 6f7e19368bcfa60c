// The driver link through the socket registry against the simulated driver process.

#include "driverlink/KolvexUserClientApp.h"

#include "driverlink/AboutNoCardDisplay.h"
#include "driverlink/DriverLinkResult.h"
#include "driverlink/testing/ModemSimProcess.h"
#include "platform/iokit/IOKitLib.h"
#include "platform/iokit/testing/IOLiveCounts.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The lines the simulated driver records for one SetAllStatus(1000): the item, then its value,
// 1000 for odd items and 0 for even ones.
const char kStartUpWrites[] = "1 1000\n2 0\n3 1000\n4 0\n5 1000\n";

class DriverProcessTest : public ::testing::Test {
protected:
    // Each test starts with the settings treated as already sent, so polls write nothing unless
    // the test sets the flag.
    void SetUp() override { AboutNoCardDisplay = 0; }

    void TearDown() override {
        // No IOKit object may still be live after the test's exchanges.
        EXPECT_EQ(IOKitLiveCounts(), IOLiveCounts{});
        // Restores the flag's start value of 1 for whatever runs next.
        AboutNoCardDisplay = 1;
    }

    // Starts a driver under the class name whose driver version names it.
    bool StartDriver(ModemSimProcess& driver, const std::string& className,
                     std::vector<std::string> extra = {}) {
        // The driver version is the first seven letters of the class name, for example dunmere for
        // dunmere_Kolvex, so a poll shows which driver answered.
        std::vector<std::string> arguments{"--class",  className,
                                           "--set",    "driverVersion=" + className.substr(0, 7),
                                           "--record", RecordPath()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return driver.Start(arguments, className);
    }

    // Lies in this test's temporary registry folder, so each test starts with no recorded writes.
    std::string RecordPath() const { return mRegistry.Path() + "/settings.txt"; }

    std::string Recorded() const {
        std::ostringstream text;
        text << std::ifstream(RecordPath()).rdbuf();
        return text.str();
    }

    SInt32 Poll() {
        // Starts at -1; GetStatus sets it to 0 first, so any other value comes from the exchange.
        int outStatus = -1;
        const SInt32 result = mApp.GetStatus(&outStatus);
        mOutStatus = outStatus;
        return result;
    }

    IOTemporaryRegistry mRegistry;
    KolvexUserClientApp mApp;
    int mOutStatus = 0;
};

TEST_F(DriverProcessTest, FoundUnderEitherClassName) {
    for (const std::string className : {"dunmere_Kolvex", "halvorn_KolvexModemType"}) {
        ModemSimProcess driver;
        ASSERT_TRUE(StartDriver(driver, className));
        EXPECT_EQ(Poll(), kLinkOK) << className;
        EXPECT_EQ(mOutStatus, 0);
        EXPECT_STREQ(mApp.driverVersion, className.substr(0, 7).c_str());
        EXPECT_EQ(mApp.linkStatus, 0);
        EXPECT_GT(mApp.frameTotalCount, 0u);
    }
}

TEST_F(DriverProcessTest, PrefersTheFirstClassNameWhenBothRun) {
    ModemSimProcess second;
    ModemSimProcess first;
    // The second class name's driver starts first, so the choice shown comes from the class name
    // and not from start order.
    ASSERT_TRUE(StartDriver(second, "halvorn_KolvexModemType"));
    ASSERT_TRUE(StartDriver(first, "dunmere_Kolvex"));
    ASSERT_EQ(Poll(), kLinkOK);
    EXPECT_STREQ(mApp.driverVersion, "dunmere");
}

TEST_F(DriverProcessTest, ReportsAFailingMethod) {
    ModemSimProcess driver;
    // Method 5 is the version-info read, so the failure comes after link info and device info were
    // read, and outStatus is 4.
    ASSERT_TRUE(StartDriver(driver, "dunmere_Kolvex", {"--fail", "5", "--drop-link"}));
    EXPECT_EQ(Poll(), kLinkReadVersionInfoFailed);
    EXPECT_EQ(mOutStatus, 4);
    EXPECT_EQ(mApp.signalStrength, 0);
}

TEST_F(DriverProcessTest, KilledDriverFailsAndIsFoundAgainWhenRestarted) {
    ModemSimProcess driver;
    ASSERT_TRUE(StartDriver(driver, "dunmere_Kolvex"));
    AboutNoCardDisplay = 1;
    ASSERT_EQ(Poll(), kLinkOK);
    EXPECT_EQ(Recorded(), kStartUpWrites);
    ASSERT_EQ(Poll(), kLinkOK);
    EXPECT_EQ(Recorded(), kStartUpWrites) << "sent once only";

    // Its socket is left behind but nobody answers it.
    driver.Kill();
    // A socket left behind with no listener gives kLinkOpenFailed, not kLinkNoService.
    EXPECT_EQ(Poll(), kLinkOpenFailed);
    AboutNoCardDisplay = 1; // as the window does after a failed poll

    ASSERT_TRUE(StartDriver(driver, "dunmere_Kolvex"));
    ASSERT_EQ(Poll(), kLinkOK);
    // With the flag set to 1 again, the next successful poll records a second full set of settings
    // writes.
    EXPECT_EQ(Recorded(), std::string(kStartUpWrites) + kStartUpWrites);
    EXPECT_EQ(AboutNoCardDisplay, 0);

    // Stopped cleanly, it leaves no socket.
    driver.Stop();
    // With no socket at all, no service is found.
    EXPECT_EQ(Poll(), kLinkNoService);
}

TEST_F(DriverProcessTest, HungDriverGivesAFailureInsteadOfAHang) {
    ModemSimProcess driver;
    ASSERT_TRUE(StartDriver(driver, "dunmere_Kolvex"));
    driver.Hang();
    // A hung driver fails at the user-client open, before any record is read, so outStatus stays
    // 0.
    EXPECT_EQ(Poll(), kLinkMethodOpenFailed);
    EXPECT_EQ(mOutStatus, 0);
}

} // namespace
