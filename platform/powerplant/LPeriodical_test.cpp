/*
 * Tests the repeater list through TestRepeater, which logs its name on each SpendTime and then
 * runs an optional action, so a test can start, stop, delete or throw from inside a pass.
 * LPeriodicalDueTest builds one DueRepeater per row and checks the wait that TicksUntilDue
 * reports. The list is static and shared by all tests, so each repeater is a local or owned object
 * whose destructor takes it off the list before the next test.
 */
#include "platform/powerplant/LPeriodical.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs an action of the test inside its SpendTime.
class TestRepeater : public LPeriodical {
public:
    TestRepeater(std::string inName, std::vector<std::string>& ioLog)
        : mName(std::move(inName)), mLog(ioLog) {}
    // Logs before the action, so the call shows in the log even when the action throws.
    void SpendTime(const EventRecord&) override {
        mLog.push_back(mName);
        if (onSpendTime) onSpendTime();
    }
    std::function<void()> onSpendTime;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class LPeriodicalTest : public ::testing::Test {
protected:
    void Pass() { LPeriodical::DevoteTimeToRepeaters(EventRecord{}); }
    std::vector<std::string> log;
};

TEST_F(LPeriodicalTest, StartAndStopReturnEarlyWhenAlreadyInThatState) {
    TestRepeater a("a", log);
    a.StartRepeating();
    a.StartRepeating();
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    a.StopRepeating();
    a.StopRepeating();
    EXPECT_FALSE(a.IsRepeating());
    Pass();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(LPeriodicalTest, ARepeaterStoppedOrDeletedDuringAPassGetsNoMoreTime) {
    TestRepeater a("a", log);
    auto* b = new TestRepeater("b", log);
    TestRepeater c("c", log);
    a.StartRepeating();
    b->StartRepeating();
    c.StartRepeating();
    a.onSpendTime = [&] {
        // b's destructor stops it mid-pass, leaving a null slot the loop skips; c's slot is nulled
        // the same way.
        delete b;
        c.StopRepeating();
    };
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    a.onSpendTime = nullptr;
    Pass();
    // The null slots were compacted after the first pass, so only a remains.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(LPeriodicalTest, ARepeaterStartedDuringAPassWaitsForTheNextAndSelfStopIsSafe) {
    TestRepeater a("a", log);
    TestRepeater b("b", log);
    a.StartRepeating();
    a.onSpendTime = [&] {
        // The pass counted one repeater at its start, so b gets no time until the next pass.
        b.StartRepeating();
        a.StopRepeating();
    };
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    b.StopRepeating();
    // a's null slot was compacted after its pass and b was erased outright, so the list is empty
    // and the loop may wait for ever.
    EXPECT_EQ(LPeriodical::TicksUntilDue(0), std::nullopt);
}

TEST_F(LPeriodicalTest, AThrowingRepeaterLeavesTheQueueUsable) {
    TestRepeater a("a", log);
    TestRepeater b("b", log);
    a.StartRepeating();
    b.StartRepeating();
    a.onSpendTime = [&] {
        b.StopRepeating();
        throw std::runtime_error("poll failed");
    };
    // The guard's destructor still lowers the pass depth and compacts b's null slot, so the next
    // pass runs a alone.
    EXPECT_THROW(Pass(), std::runtime_error);
    a.onSpendTime = nullptr;
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    a.StopRepeating();
}

} // namespace

// A repeater that is due at a tick count of its own, or says nothing.
class DueRepeater : public LPeriodical {
public:
    // Starting in the constructor means making one is enough; LPeriodical's destructor removes it
    // again.
    explicit DueRepeater(std::optional<UInt32> inDue) : mDue(inDue) { StartRepeating(); }
    void SpendTime(const EventRecord&) override {}
    std::optional<UInt32> GetDueTicks() const override { return mDue; }

private:
    std::optional<UInt32> mDue;
};

struct DueRow {
    const char* name;
    UInt32 now;
    std::vector<std::optional<UInt32>> dues; // one repeater each
    std::optional<UInt32> wait;
};

class LPeriodicalDueTest : public ::testing::TestWithParam<DueRow> {};

TEST_P(LPeriodicalDueTest, TheLoopWaitsUntilTheFirstRepeaterIsDue) {
    std::vector<std::unique_ptr<DueRepeater>> repeaters;
    // The unique pointers destroy every repeater at the end of the row, keeping the shared list
    // empty for the next row.
    for (const std::optional<UInt32>& due : GetParam().dues)
        repeaters.push_back(std::make_unique<DueRepeater>(due));
    EXPECT_EQ(LPeriodical::TicksUntilDue(GetParam().now), GetParam().wait);
}

// In SaysNothing, 1061 gives 61 and the silent repeater gives kLookTicks (6), so 6 wins. Across
// the wrap, due 0x0C at now 0xFFFFFFF0 is 0x1C ticks ahead in unsigned arithmetic, and due
// 0xFFFFFFF0 at now 4 lies 0x14 behind, so there is no wait.
INSTANTIATE_TEST_SUITE_P(
    Rows, LPeriodicalDueTest,
    ::testing::Values(
        // no repeater: the loop may wait for ever
        DueRow{"NoRepeater", 1000, {}, std::nullopt},
        // the earliest counts; one that says nothing gets a look every kLookTicks
        DueRow{"Earliest", 1000, {1061, 1020}, 20},
        DueRow{"SaysNothing", 1000, {1061, std::nullopt}, LPeriodical::kLookTicks},
        // due now or overdue: no wait
        DueRow{"DueNow", 1000, {1000}, 0}, DueRow{"Overdue", 1000, {900}, 0},
        // across the wrap of the tick count
        DueRow{"AcrossTheWrap", 0xFFFFFFF0, {0x0000000C}, 0x1C},
        DueRow{"OverdueAcrossTheWrap", 0x00000004, {0xFFFFFFF0}, 0}),
    [](const auto& inRow) { return std::string(inRow.param.name); });
