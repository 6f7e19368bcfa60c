/*
 * Tests that attachments run only for their own message or for any message, that one refusing the
 * host's action makes ExecuteAttachments return false, and that ownership holds when attachments
 * are deleted while running or removed by the caller.
 */
#include "platform/powerplant/LAttachable.h"

#include "platform/powerplant/LAttachment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr MessageT kCommand = 7;

class Host : public LAttachable {};

// Recorder logs its number when it runs and the negated number when it is destroyed, so the log
// shows the order of runs and deletions.
class Recorder : public LAttachment {
public:
    Recorder(MessageT inMessage, bool inExecuteHost, std::vector<int>& ioLog, int inName)
        : LAttachment(inMessage, inExecuteHost), mLog(ioLog), mName(inName) {}
    ~Recorder() override { mLog.push_back(-mName); }
    std::function<void()> onExecute;

protected:
    void ExecuteSelf(MessageT, void*) override {
        mLog.push_back(mName);
        if (onExecute) onExecute();
    }

private:
    std::vector<int>& mLog;
    int mName;
};

} // namespace

TEST(LAttachableTest, AttachmentsRunForTheirMessageAndMayStopTheHost) {
    std::vector<int> log;
    Host host;
    host.AddAttachment(new Recorder(msg_AnyMessage, true, log, 1));
    host.AddAttachment(new Recorder(kCommand, false, log, 2));

    // kCommand + 1 matches only the msg_AnyMessage attachment, which logs 1 and allows the host.
    // kCommand matches both, logging 1 then 2, and attachment 2's false makes the result false.
    EXPECT_TRUE(host.ExecuteAttachments(kCommand + 1, nullptr)); // only the one for any message
    EXPECT_FALSE(host.ExecuteAttachments(kCommand, nullptr));
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
}

TEST(LAttachableTest, OwnershipAndDeletionDuringExecution) {
    std::vector<int> log;
    {
        Host host;
        auto* first = new Recorder(msg_AnyMessage, true, log, 1);
        auto* second = new Recorder(msg_AnyMessage, true, log, 2);
        auto* third = new Recorder(msg_AnyMessage, true, log, 3);
        host.AddAttachment(first);
        host.AddAttachment(second);
        host.AddAttachment(third);
        first->onExecute = [&] {
            delete second; // leaves its host before its turn
            first->onExecute = nullptr;
        };
        // first runs and deletes second (log 1, -2). second is then passed over, and third runs
        // (3). Removing and deleting third logs -3, and leaving the scope deletes first (-1).
        host.ExecuteAttachments(kCommand, nullptr);
        EXPECT_EQ(host.GetAttachments().size(), 2u);

        host.RemoveAttachment(third); // the caller's again
        delete third;
    }
    // The host deletes what it still holds.
    EXPECT_EQ(log, (std::vector<int>{1, -2, 3, -3, -1}));
}
