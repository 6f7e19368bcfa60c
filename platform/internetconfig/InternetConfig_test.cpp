/*
 * Tests ICLaunchURL end to end, with URLOpenerRecorder giving the arguments and process ID of each
 * opener started. Each test runs with one started instance. TearDown stops it and checks that the
 * live instance count is back to what SetUp found, so an instance leaked by any test fails. The
 * tests cover the URL reaching the opener as one argument that no shell interprets, the selection
 * moved onto the URL, openers being reaped whether they end or hang, and failures that return a
 * result and start nothing.
 */
#include "platform/internetconfig/InternetConfig.h"

#include "platform/internetconfig/testing/ICInstanceCount.h"
#include "platform/internetconfig/testing/URLOpenerRecorder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// A Pascal string of length zero: no hint scheme.
const unsigned char kNoHint[] = {0};

// Whether the child has been reaped within the timeout: it is no longer this process's child.
bool ReapedWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        siginfo_t info{};
        // WNOWAIT looks without reaping.
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD)
            return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // With a timeout of 0, the child is looked at only once.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class InternetConfigTest : public testing::Test {
protected:
    void SetUp() override {
        // The count is taken before this test's own instance starts, so TearDown compares against
        // the level before it.
        mInstances = LiveICInstanceCount();
        ASSERT_EQ(ICStart(&mInstance, FourCC("????")), noErr);
    }
    void TearDown() override {
        EXPECT_EQ(ICStop(mInstance), noErr);
        EXPECT_EQ(LiveICInstanceCount(), mInstances);
    }

    OSStatus Launch(const std::string& text, long& selStart, long& selEnd) {
        return ICLaunchURL(mInstance, kNoHint, text.data(), long(text.size()), &selStart, &selEnd);
    }

    URLOpenerRecorder mRecorder;
    ICInstance mInstance = nullptr;
    long mInstances = 0;
};

TEST_F(InternetConfigTest, OpenerGetsTheURLAsItsOneArgumentWithoutAShell) {
    // Had a shell run the text, touch would create this file; the last check shows it never
    // appears.
    const std::string marker = (mRecorder.Folder() / "ran").string();
    const struct {
        const char* rule;
        std::string text;
        std::string argument;
    } rows[] = {
        {"a file URL with a blank", "file://localhost/Applications/My App/index.htm",
         "file://localhost/Applications/My%20App/index.htm"},
        {"shell syntax stays text", "http://x/;touch " + marker + ";$(touch " + marker + ")",
         "http://x/;touch%20" + marker + ";$(touch%20" + marker + ")"},
    };
    // Blanks become %20 while ";", "$", "(" and ")" stay as they are. Since the selection covers
    // the whole text and the URL fills it, the selection comes back unchanged.
    for (const auto& row : rows) {
        long selStart = 0;
        long selEnd = long(row.text.size());
        ASSERT_EQ(Launch(row.text, selStart, selEnd), noErr) << row.rule;
        EXPECT_EQ(mRecorder.WaitForArguments(), std::vector<std::string>{row.argument}) << row.rule;
        EXPECT_EQ(selStart, 0) << row.rule;
        EXPECT_EQ(selEnd, long(row.text.size())) << row.rule;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(InternetConfigTest, SelectionIsMovedOntoTheURLFound) {
    const std::string text = "see <URL:http://a.b/c> now";
    long selStart = 4;
    long selEnd = 22;
    ASSERT_EQ(Launch(text, selStart, selEnd), noErr);
    EXPECT_EQ(mRecorder.WaitForArguments(), std::vector<std::string>{"http://a.b/c"});
    EXPECT_EQ(selStart, 9);
    EXPECT_EQ(selEnd, 21);
}

TEST_F(InternetConfigTest, AnOpenerIsReapedOnceItEndsAndAHangingOneHoldsUpNothing) {
    const std::string url = "http://a.b/";
    const struct {
        const char* rule;
        const char* then;
    } rows[] = {
        {"an opener that ends at once", ""},
        {"an opener that hangs until it is killed", "exec sleep 60"},
    };
    for (const auto& row : rows) {
        URLOpenerRecorder recorder(row.then);
        long selStart = 0;
        long selEnd = long(url.size());
        ASSERT_EQ(Launch(url, selStart, selEnd), noErr) << row.rule;
        const pid_t pid = recorder.WaitForProcessID();
        ASSERT_GT(pid, 0) << row.rule;
        // The hanging opener must not be reaped at once. After SIGKILL it must be reaped within a
        // second without the test waiting on it.
        if (*row.then != '\0') {
            EXPECT_FALSE(ReapedWithin(pid, std::chrono::milliseconds(0))) << row.rule;
            kill(pid, SIGKILL);
        }
        EXPECT_TRUE(ReapedWithin(pid, std::chrono::seconds(1))) << row.rule;
    }
}

TEST_F(InternetConfigTest, FailuresAreResultsAndStartNoOpener) {
    // Started and then stopped, so it is a pointer the set no longer holds, for the "a stopped
    // instance" row.
    ICInstance stopped = nullptr;
    ASSERT_EQ(ICStart(&stopped, FourCC("????")), noErr);
    ASSERT_EQ(ICStop(stopped), noErr);
    const std::string url = "http://a.b/";
    const long len = long(url.size());
    const struct {
        const char* rule;
        ICInstance inst;
        const void* data;
        long selStart, selEnd;
        OSStatus result;
    } rows[] = {
        {"no instance", nullptr, url.data(), 0, len, paramErr},
        {"a stopped instance", stopped, url.data(), 0, len, paramErr},
        {"no text", mInstance, nullptr, 0, len, paramErr},
        {"selection before the text", mInstance, url.data(), -1, len, paramErr},
        {"selection past the text", mInstance, url.data(), 0, len + 1, paramErr},
        {"selection backwards", mInstance, url.data(), 3, 2, paramErr},
        {"no URL in the selection", mInstance, url.data(), 0, 4, icNoURLErr},
    };
    // In the last row, bytes 0 to 4 are "http", which has no ":", so no URL is found and the
    // result is icNoURLErr rather than paramErr.
    for (const auto& row : rows) {
        long selStart = row.selStart;
        long selEnd = row.selEnd;
        EXPECT_EQ(ICLaunchURL(row.inst, kNoHint, row.data, len, &selStart, &selEnd), row.result)
            << row.rule;
        // Every failing call must leave the selection as given.
        EXPECT_EQ(selStart, row.selStart) << row.rule;
        EXPECT_EQ(selEnd, row.selEnd) << row.rule;
    }
    long selStart = 0;
    long selEnd = len;
    // A null selStart alone is enough for paramErr.
    EXPECT_EQ(ICLaunchURL(mInstance, kNoHint, url.data(), len, nullptr, &selEnd), paramErr);
    // Stopping twice fails, because the pointer left the set at the first stop.
    EXPECT_EQ(ICStop(stopped), paramErr);
    EXPECT_EQ(ICStart(nullptr, FourCC("????")), paramErr);

    // An opener path that does not exist gives fnfErr. The 200-millisecond wait then shows that no
    // opener recorded anything.
    setenv("KOLVEX_URL_OPENER", (mRecorder.Folder() / "missing").c_str(), 1);
    EXPECT_EQ(Launch(url, selStart, selEnd), fnfErr);
    EXPECT_EQ(mRecorder.WaitForArguments(std::chrono::milliseconds(200)), std::nullopt);
}

} // namespace
