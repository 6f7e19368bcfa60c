/*
 * Tests CountTracedCalls on lines written as strace writes them. A parameterized suite gives one
 * trace per row, checks that it counts as exactly one call, and checks whether that call counts as
 * a wait; each row's name field becomes its test name. A second test checks counting by name, with
 * signal, exit and empty lines skipped.
 */
#include "platform/fileio/testing/StraceLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Wraps the trace in a stream, since CountTracedCalls reads its lines from one.
SyscallCounts Count(const std::string& inTrace) {
    std::istringstream in(inTrace);
    return CountTracedCalls(in);
}

struct WaitRow {
    const char* name;
    const char* line;
    // 1 when the row's call should count as a wait, 0 when not.
    long waits;
};

class TracedWaitTest : public ::testing::TestWithParam<WaitRow> {};

TEST_P(TracedWaitTest, AWaitCountsWhenItsTimeoutIsNotZero) {
    const SyscallCounts counts = Count(GetParam().line);
    // For CutInTwo this still holds: the "<... poll resumed>" line and the exit line between its
    // two halves start with no letter and count as no calls.
    EXPECT_EQ(counts.AllCalls(), 1) << GetParam().line;
    EXPECT_EQ(counts.waits, GetParam().waits) << GetParam().line;
}

// OtherCall's quoted text holds "poll(", but the name runs only up to the first "(", so the call
// is recvfrom. In PpollWaits, the "left {tv_sec=0, tv_nsec=0}" lies after the last ") = ", outside
// the arguments, so the first tv_nsec=5000 decides.
INSTANTIATE_TEST_SUITE_P(
    Rows, TracedWaitTest,
    ::testing::Values(
        // poll: the last argument in milliseconds
        WaitRow{"PollMilliseconds",
                "poll([{fd=3, events=POLLIN}, {fd=5, events=POLLIN}], 2, 983) = 0 (Timeout)", 1},
        WaitRow{"PollForEver",
                "poll([{fd=3, events=POLLIN}], 1, -1) = 1 ([{fd=3, revents=POLLIN}])", 1},
        WaitRow{"PollLooksOnly", "poll([{fd=3, events=POLLIN}], 1, 0) = 0 (Timeout)", 0},
        // time structures: zero only looks, NULL waits for ever; the time left is no timeout
        WaitRow{"PpollLooksOnly",
                "12345 ppoll([{fd=4, events=POLLIN}], 1, {tv_sec=0, tv_nsec=0}, NULL, 8) = 0 "
                "(Timeout)",
                0},
        WaitRow{"PpollWaits",
                "ppoll([{fd=4, events=POLLIN}], 1, {tv_sec=0, tv_nsec=5000}, NULL, 8) = 1 "
                "([{fd=4, revents=POLLIN}], left {tv_sec=0, tv_nsec=0})",
                1},
        WaitRow{"PpollForEver",
                "ppoll([{fd=4, events=POLLIN}], 1, NULL, [], 8) = 1 ([{fd=4, revents=POLLIN}])", 1},
        WaitRow{"SelectLooksOnly",
                "select(4, [3], NULL, NULL, {tv_sec=0, tv_usec=0}) = 0 (Timeout)", 0},
        WaitRow{"SelectWaits", "select(4, [3], NULL, NULL, {tv_sec=1, tv_usec=0}) = 0 (Timeout)",
                1},
        WaitRow{"SelectForEver", "select(4, [3], NULL, NULL, NULL) = 1 (in [3])", 1},
        // sleeps always wait; other calls never count
        WaitRow{"SleepWaits",
                "clock_nanosleep(CLOCK_MONOTONIC, 0, {tv_sec=0, tv_nsec=0}, NULL) = 0", 1},
        WaitRow{"OtherCall", "recvfrom(5, \"poll(x, 1, 5) = 0\", 512, MSG_TRUNC, NULL, NULL) = 24",
                0},
        // a call that another thread's line cut in two counts once, with its arguments
        WaitRow{"CutInTwo",
                "12345 poll([{fd=3, events=POLLIN}], 1, 1000 <unfinished ...>\n"
                "12346 +++ exited with 0 +++\n"
                "12345 <... poll resumed>) = 0 (Timeout)",
                1}),
    [](const auto& inRow) { return std::string(inRow.param.name); });

// The leading "7 " is a thread's process ID and is stripped. The "---" and "+++" lines and the
// empty line count nothing, and a name never seen gives 0.
TEST(StraceLogTest, CountsCallsByNameAndSkipsSignalsAndExits) {
    const SyscallCounts counts = Count("7 connect(6, {sa_family=AF_UNIX}, 110) = 0\n"
                                       "7 sendto(6, \"\\1\", 28, MSG_NOSIGNAL, NULL, 0) = 28\n"
                                       "7 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER} ---\n"
                                       "7 sendto(6, \"\\2\", 28, MSG_NOSIGNAL, NULL, 0) = 28\n"
                                       "7 +++ exited with 0 +++\n"
                                       "\n");
    EXPECT_EQ(counts.Calls("connect"), 1);
    EXPECT_EQ(counts.Calls("sendto"), 2);
    EXPECT_EQ(counts.Calls("recvfrom"), 0);
    EXPECT_EQ(counts.AllCalls(), 3);
    // Neither connect nor sendto is one of the wait calls, so nothing adds to waits.
    EXPECT_EQ(counts.waits, 0);
}

} // namespace
