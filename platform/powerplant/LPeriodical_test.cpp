#include "platform/powerplant/LPeriodical.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs an action of the test inside its SpendTime.
class TestRepeater : public LPeriodical {
public:
    TestRepeater(std::string inName, std::vector<std::string>& ioLog)
        : mName(std::move(inName)), mLog(ioLog) {}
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
        delete b;
        c.StopRepeating();
    };
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    a.onSpendTime = nullptr;
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(LPeriodicalTest, ARepeaterStartedDuringAPassWaitsForTheNextAndSelfStopIsSafe) {
    TestRepeater a("a", log);
    TestRepeater b("b", log);
    a.StartRepeating();
    a.onSpendTime = [&] {
        b.StartRepeating();
        a.StopRepeating();
    };
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    b.StopRepeating();
    EXPECT_FALSE(LPeriodical::HasRepeaters());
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
    EXPECT_THROW(Pass(), std::runtime_error);
    a.onSpendTime = nullptr;
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    a.StopRepeating();
}

} // namespace
