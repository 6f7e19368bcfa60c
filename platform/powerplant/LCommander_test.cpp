/*
 * Tests the command chain. Commands and status go up from the target, and an attachment can keep a
 * command. SwitchTarget calls duty hooks only for the changed branch, destructors delete subtrees
 * and move the target, the default commander is cleared when deleted, and synthetic menu commands
 * come back as their menu and item.
 */
#include "platform/powerplant/LCommander.h"

#include "platform/powerplant/LAttachment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers one command of its own and records what it was asked; the rest goes up the chain.
class TestCommander : public LCommander {
public:
    // Obeys and enables only mOwnCommand and logs to an optional vector; a null log makes it
    // silent.
    TestCommander(std::string inName, LCommander* inSuper, CommandT inOwnCommand,
                  std::vector<std::string>* ioLog = nullptr)
        : LCommander(inSuper), mName(std::move(inName)), mOwnCommand(inOwnCommand), mLog(ioLog) {}
    ~TestCommander() override {
        if (mLog != nullptr) mLog->push_back("deleted " + mName);
    }

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override {
        if (inCommand != mOwnCommand) return LCommander::ObeyCommand(inCommand, ioParam);
        if (mLog != nullptr) mLog->push_back(mName + " obeys");
        return true;
    }
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override {
        if (inCommand != mOwnCommand) {
            LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
            return;
        }
        outEnabled = true;
        outUsesMark = true;
        // Mark 18 tells this handler's answer apart from the unhandled default, which sets mark 0.
        outMark = 18;
    }

protected:
    void PutOnDuty(LCommander*) override { Log("on duty"); }
    void TakeOffDuty() override { Log("off duty"); }

private:
    void Log(const std::string& inWhat) {
        if (mLog != nullptr) mLog->push_back(mName + " " + inWhat);
    }

    std::string mName;
    CommandT mOwnCommand;
    std::vector<std::string>* mLog;
};

struct Status {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
};

Status StatusOf(LCommander& inCommander, CommandT inCommand) {
    Status status;
    Str255 name = {0};
    inCommander.ProcessCommandStatus(inCommand, status.enabled, status.usesMark, status.mark, name);
    return status;
}

class LCommanderTest : public ::testing::Test {
protected:
    // sTarget is static, so resetting it after each test keeps one test's target, possibly
    // deleted, out of the next.
    void TearDown() override { LCommander::SwitchTarget(nullptr); }

    std::vector<std::string> log;
};

TEST_F(LCommanderTest, CommandsAndStatusGoUpTheChainFromTheTarget) {
    TestCommander top("top", nullptr, 1);
    auto* window = new TestCommander("window", &top, 2, &log);
    LCommander::SwitchTarget(window);

    // The target's own command, then its super-commander's, then nobody's.
    EXPECT_TRUE(window->ProcessCommand(2));
    EXPECT_TRUE(window->ProcessCommand(1));
    // Command 3 reaches top, which has no super, so the base ObeyCommand returns false. top has no
    // log, so only window's entries appear.
    EXPECT_FALSE(window->ProcessCommand(3));
    EXPECT_EQ(log, (std::vector<std::string>{"window on duty", "window obeys"}));

    EXPECT_TRUE(StatusOf(*window, 2).enabled);
    EXPECT_TRUE(StatusOf(*window, 1).enabled);
    const Status nobody = StatusOf(*window, 3);
    EXPECT_FALSE(nobody.enabled);
    EXPECT_TRUE(nobody.usesMark);
    EXPECT_EQ(nobody.mark, 0);
}

TEST_F(LCommanderTest, AnAttachmentThatKeepsTheCommandStopsObeyCommand) {
    TestCommander commander("c", nullptr, 2, &log);
    // The attachment matches any message and forbids the host's action, so ProcessCommand returns
    // true without calling ObeyCommand, and nothing is logged.
    commander.AddAttachment(new LAttachment(msg_AnyMessage, false));
    EXPECT_TRUE(commander.ProcessCommand(2));
    EXPECT_TRUE(log.empty());
}

TEST_F(LCommanderTest, SwitchTargetPutsOnlyTheChangedBranchOnAndOffDuty) {
    TestCommander top("top", nullptr, 1, &log);
    auto* left = new TestCommander("left", &top, 2, &log);
    auto* right = new TestCommander("right", &top, 3, &log);
    LCommander::SwitchTarget(left);
    log.clear();

    // top is in both chains and stays on duty without a hook call; only left goes off and right
    // comes on.
    LCommander::SwitchTarget(right);
    EXPECT_EQ(log, (std::vector<std::string>{"left off duty", "right on duty"}));
    EXPECT_TRUE(top.IsOnDuty());
    EXPECT_FALSE(left->IsOnDuty());
    EXPECT_TRUE(right->IsTarget());
}

TEST_F(LCommanderTest, DestructorDeletesSubCommandersLastFirstAndMovesTheTargetUp) {
    auto* top = new TestCommander("top", nullptr, 1, &log);
    auto* middle = new TestCommander("middle", top, 2, &log);
    new TestCommander("first", middle, 3, &log);
    auto* second = new TestCommander("second", middle, 4, &log);
    new TestCommander("third", top, 5, &log);
    LCommander::SwitchTarget(second);

    // middle is on duty because its sub second is the target. So its destructor first switches the
    // target to top, then deletes second and first, and finally leaves top's list, which keeps
    // only third.
    delete middle;
    EXPECT_EQ(LCommander::GetTarget(), top);
    EXPECT_EQ(top->GetSubCommanders().size(), 1u);

    log.clear();
    delete top;
    // TestCommander's destructor logs before ~LCommander runs. Inside ~LCommander the duty hooks
    // resolve to LCommander's empty ones, so no "top off duty" appears, and the target becomes
    // top's null super.
    EXPECT_EQ(log, (std::vector<std::string>{"deleted top", "deleted third"}));
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

TEST_F(LCommanderTest, SubCommandersGoInReverseOrderOfAddition) {
    auto* top = new TestCommander("top", nullptr, 1, &log);
    new TestCommander("a", top, 2, &log);
    new TestCommander("b", top, 3, &log);
    new TestCommander("c", top, 4, &log);
    delete top;
    // The commander's own destructor body runs first, then its sub-commanders go.
    EXPECT_EQ(log,
              (std::vector<std::string>{"deleted top", "deleted c", "deleted b", "deleted a"}));
}

TEST_F(LCommanderTest, TheDefaultCommanderIsTheSuperOfNewCommandersUntilItGoes) {
    auto* top = new TestCommander("top", nullptr, 1);
    LCommander::SetDefaultCommander(top);
    auto* sub = new TestCommander("sub", LCommander::GetDefaultCommander(), 2);
    EXPECT_EQ(sub->GetSuperCommander(), top);
    // Deleting top also deletes sub and clears the default, because top was the default commander.
    delete top;
    EXPECT_EQ(LCommander::GetDefaultCommander(), nullptr);
}

TEST_F(LCommanderTest, SyntheticCommandsNameTheirMenuAndItem) {
    const CommandT command = LCommander::SyntheticCommandForMenu(128, 3);
    ResIDT menuID = 0;
    SInt16 item = 0;
    ASSERT_TRUE(LCommander::IsSyntheticCommand(command, menuID, item));
    EXPECT_EQ(menuID, 128);
    EXPECT_EQ(item, 3);
    // cmd_Quit is expected to be non-negative, so it is not taken as synthetic.
    EXPECT_FALSE(LCommander::IsSyntheticCommand(cmd_Quit, menuID, item));
}

} // namespace
