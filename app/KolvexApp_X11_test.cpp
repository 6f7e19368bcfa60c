// The application in a window of a real X server (an Xvfb of the test's own): what a person
// does with the mouse and the keyboard reaches the window and the preferences file.

#include "app/testing/AppTestBed.h"
#include "app/testing/PreferencesFileTestSupport.h"
#include "platform/windowserver/X11Screen.h"
#include "platform/windowserver/testing/X11TestClient.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>

namespace {

using apptest::AppTestBed;

// The X11 screen, lent to the application's loop; each time the loop has nothing to do, the
// next step of the test runs, and once they are used up the screen reports Quit.
class SteppedScreen : public Screen {
public:
    SteppedScreen(X11Screen& inScreen, std::deque<std::function<void()>> inSteps)
        : mScreen(inScreen), mSteps(std::move(inSteps)) {}

    void Present(const DisplayState& inState) override {
        mState = inState;
        mScreen.Present(inState);
    }
    void PrintSnapshot(const DisplayState&, UInt32) override {}
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> inTimeoutTicks) override {
        if (auto event = mScreen.WaitEvent(inTimeoutTicks.value_or(6))) return event;
        if (mSteps.empty()) return ScreenEvent{.kind = ScreenEvent::Kind::Quit};
        const std::function<void()> step = std::move(mSteps.front());
        mSteps.pop_front();
        step();
        return std::nullopt;
    }

    const DisplayState& State() const { return mState; }

private:
    X11Screen& mScreen;
    std::deque<std::function<void()>> mSteps;
    DisplayState mState;
};

class KolvexAppX11Test : public testing::Test {
protected:
    KolvexAppX11Test() : mScreen(mServer.Display().c_str()), mClient(mServer.Display()) {
        preftest::SetFlags(preftest::AppliedFlags(), {1, 1, 1, 1, 1});
        preftest::SetFlags(preftest::PendingFlags(), {1, 1, 1, 1, 1});
        bed.Launch();
    }

    // Runs the application's loop through the steps; the first one finds its window shown.
    void Run(std::deque<std::function<void()>> inSteps) {
        inSteps.push_front([this] {
            mWindow = mScreen.WindowOf(mStepped->State().windows.at(0).windowID);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!mClient.IsViewable(mWindow) && std::chrono::steady_clock::now() < end)
                mScreen.WaitEvent(1);
            ASSERT_TRUE(mClient.IsViewable(mWindow));
        });
        auto stepped = std::make_unique<SteppedScreen>(mScreen, std::move(inSteps));
        mStepped = stepped.get();
        bed.App().SetScreen(std::move(stepped));
        bed.App().Run();
    }

    // A click on the zone of the main window that reports what `inWanted` accepts.
    void ClickOn(const std::function<bool(const ScreenEvent&)>& inWanted) {
        for (const DesktopHitZone& zone :
             mScreen.HitZones(mStepped->State().windows.at(0).windowID)) {
            if (!inWanted(zone.event)) continue;
            mClient.Click(mWindow, (zone.box.left + zone.box.right) / 2,
                          (zone.box.top + zone.box.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "nothing to click on";
    }

    XvfbServer mServer;
    AppTestBed bed;
    X11Screen mScreen;
    X11TestClient mClient;
    SteppedScreen* mStepped = nullptr;
    xcb_window_t mWindow = 0;
};

TEST_F(KolvexAppX11Test, AClickOnTheSetupTabInstallsTheSetupPanel) {
    ASSERT_FALSE(bed.HasPane("ONB1"));
    Run({[this] {
        ClickOn([](const ScreenEvent& inEvent) {
            return inEvent.kind == ScreenEvent::Kind::SelectValue && inEvent.value == 2;
        });
    }});
    EXPECT_EQ(bed.Value("SMPT"), 2);
    EXPECT_TRUE(bed.HasPane("ONB1"));
}

// Ctrl+S is the Signal Strength item's key equivalent: it hides the item, and the file
// follows at once.
TEST_F(KolvexAppX11Test, AKeyEquivalentTogglesADisplayItemAndThePreferencesFileFollows) {
    Run({[this] {
        mClient.Focus(mWindow);
        mClient.Type(XK_s, {XK_Control_L});
    }});
    EXPECT_EQ(preftest::Values(preftest::AppliedFlags()), (std::vector<SInt32>{0, 1, 1, 1, 1}));
    EXPECT_EQ(preftest::StoredFlags(), preftest::Stored({0, 1, 1, 1, 1}));
    EXPECT_FALSE(bed.Enabled("STS2"));
}

// The window's icon is the Dock tile: it follows the driver's signal level from poll to poll.
TEST_F(KolvexAppX11Test, TheWindowIconFollowsTheSignalLevel) {
    std::vector<UInt32> strong;
    std::vector<UInt32> weak;
    bed.driver.records.link.signalStrength = 90;
    bed.driver.Serve();
    Run({[this, &strong] {
             strong = mClient.CardinalProperty(mWindow, "_NET_WM_ICON");
             bed.driver.records.link.signalStrength = 10;
             bed.driver.Serve();
             bed.clock.Advance(61);
         },
         [] {},
         [this, &weak] { weak = mClient.CardinalProperty(mWindow, "_NET_WM_ICON"); }});
    ASSERT_GE(strong.size(), 2u + 128u * 128u);
    EXPECT_EQ(strong[0], 128u);
    EXPECT_EQ(strong[1], 128u);
    EXPECT_EQ(weak.size(), strong.size());
    EXPECT_NE(weak, strong);
}

} // namespace
