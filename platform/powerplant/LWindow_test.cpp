/*
 * Drives windows built from test resources under an LApplication that SetUp makes the target.
 * Create keeps each created window in mWindowSelf and hands the window the address of that field
 * through selfPointer; WindowAlive reads the field. StatusOf asks the current target, so its
 * answer shows which commander handled the command.
 */
#include "platform/powerplant/LWindow.h"

#include "platform/powerplant/LException.h"
#include "platform/powerplant/testing/TestApplication.h"

#include <gtest/gtest.h>

namespace {

using namespace pptest;

struct Status {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
};

Status StatusOf(CommandT inCommand) {
    Status status;
    // The name starts as an empty string because a handler, such as the window's for Close, may
    // leave it untouched.
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(inCommand, status.enabled, status.usesMark,
                                                  status.mark, name);
    return status;
}

class LWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        // Each test starts with the application as the target, and Create then passes it to
        // CreateWindow as super-commander.
        LCommander::SwitchTarget(&app);
    }

    StatusWindow* Create(ResIDT inID) {
        auto* window = dynamic_cast<StatusWindow*>(LWindow::CreateWindow(inID, &app));
        if (window != nullptr) window->selfPointer = &mWindowSelf;
        mWindowSelf = window;
        return window;
    }
    bool WindowAlive() const { return mWindowSelf != nullptr; }

    // resources is declared before app, so app is destroyed first, while the test resources still
    // exist.
    ScopedTestResources resources;
    LApplication app;

private:
    StatusWindow* mWindowSelf = nullptr;
};

TEST_F(LWindowTest, CreateWindowBuildsFinishesAndShowsWhatTheResourceAsks) {
    StatusWindow* window = Create(kStatusWindowID);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSuperCommander(), &app);
    EXPECT_EQ(window->finishCount, 1);
    EXPECT_NE(window->FindPaneByID(PaneIDT(FourCC("OFF1"))), nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->IsTarget());
    // One activation, from the Show in CreateWindow.
    EXPECT_EQ(window->activateCount, 1);
    EXPECT_EQ(LWindow::FrontWindow(), window);

    StatusWindow* hidden = Create(kHiddenStatusWindowID);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_EQ(hidden->activateCount, 0);
    EXPECT_TRUE(window->IsTarget());
}

TEST_F(LWindowTest, CreateWindowRaisesNilPWhenNoWindowIsBuilt) {
    // Both IDs must throw err_NilPointer and leave the window list empty.
    for (ResIDT id : {kNotAWindowID, ResIDT(999)}) {
        try {
            LWindow::CreateWindow(id, &app);
            ADD_FAILURE() << "resource " << id << " built a window";
        } catch (const LException& exception) {
            EXPECT_EQ(exception.GetErrorCode(), err_NilPointer) << "resource " << id;
        }
    }
    EXPECT_TRUE(LWindow::GetWindowList().empty());
}

TEST_F(LWindowTest, HideHandsTheTargetToTheApplicationAndShowTakesItBack) {
    StatusWindow* window = Create(kStatusWindowID);
    window->Hide();
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(app.IsTarget());
    EXPECT_EQ(LWindow::FrontWindow(), nullptr);

    window->Show();
    EXPECT_TRUE(window->IsTarget());
    // Two activations: one from CreateWindow's Show and one from this Show.
    EXPECT_EQ(window->activateCount, 2); // every activation
    window->Show();                      // a shown window stays as it is
    EXPECT_EQ(window->activateCount, 2);
}

TEST_F(LWindowTest, CloseIsEnabledExactlyWithACloseBoxAndDeletesAPlainWindow) {
    auto* plain = new LWindow(SWindowInfo{"Plain", Rect{0, 0, 100, 100}, windAttr_CloseBox});
    plain->SetSuperCommander(&app);
    plain->Show();
    EXPECT_TRUE(StatusOf(cmd_Close).enabled);
    // Close deletes plain, so the test does not touch plain after this call.
    plain->ClickInGoAway();
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    EXPECT_TRUE(app.IsTarget());

    auto* boxless = new LWindow(SWindowInfo{"No box", Rect{0, 0, 100, 100}, 0});
    boxless->SetSuperCommander(&app);
    boxless->Show();
    // As the target, the window answers Close itself, and without windAttr_CloseBox it reports
    // Close as disabled.
    EXPECT_FALSE(StatusOf(cmd_Close).enabled);
}

TEST_F(LWindowTest, TheWindowAnswersWhileTargetAndTheApplicationOnceItIsHidden) {
    StatusWindow* window = Create(kStatusWindowID);
    EXPECT_TRUE(StatusOf(cmd_Toggle).enabled);
    EXPECT_TRUE(StatusOf(cmd_Toggle).usesMark);
    EXPECT_TRUE(StatusOf(cmd_About).enabled); // passed up from the window

    window->ProcessCommand(cmd_Close); // the test window only hides on Close
    ASSERT_TRUE(WindowAlive());
    const Status toggle = StatusOf(cmd_Toggle);
    // With the window hidden, the application is the target, and it reports Toggle as disabled and
    // unmarked.
    EXPECT_FALSE(toggle.enabled);
    EXPECT_EQ(toggle.mark, 0);
    EXPECT_TRUE(StatusOf(cmd_Quit).enabled);
}

TEST_F(LWindowTest, TheApplicationDeletesItsWindowsAndTheWindowStopsRepeating) {
    auto* owner = new LApplication;
    // The window goes under its own application rather than app, so deleting owner is what removes
    // it.
    auto* window = dynamic_cast<StatusWindow*>(LWindow::CreateWindow(kStatusWindowID, owner));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsRepeating());
    delete owner;
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    // TicksUntilDue gives nullopt once the deleted window has stopped repeating.
    EXPECT_EQ(LPeriodical::TicksUntilDue(0), std::nullopt);
}

} // namespace
