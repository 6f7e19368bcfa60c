/*
 * Tests that a broadcaster delivers each message once to each listener and obeys stopping and
 * removal. It also checks that either side unlinks from the other when destroyed, and that a
 * broadcast holds up when listeners change, delete the broadcaster, or throw during it.
 */
#include "platform/powerplant/LBroadcaster.h"

#include "platform/powerplant/LControl.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/LView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr MessageT kPing = MessageT(FourCC("PING"));

// Records every message, keeps the parameter of msg_BroadcasterDied, and calls onMessage so a test
// can act in the middle of a delivery.
class Listener : public LListener {
public:
    void ListenToMessage(MessageT inMessage, void* ioParam) override {
        received.push_back(inMessage);
        if (inMessage == msg_BroadcasterDied) diedParam = ioParam;
        if (onMessage) onMessage(inMessage);
    }
    std::vector<MessageT> received;
    void* diedParam = nullptr;
    std::function<void(MessageT)> onMessage;
};

using Messages = std::vector<MessageT>;

} // namespace

TEST(LBroadcasterTest, ListenersAreAddedOnceAndCanBeStoppedOrRemoved) {
    LBroadcaster broadcaster;
    Listener listener;
    broadcaster.AddListener(&listener);
    // The second AddListener is ignored, so one broadcast records kPing only once.
    broadcaster.AddListener(&listener);
    broadcaster.BroadcastMessage(kPing, nullptr);
    EXPECT_EQ(listener.received, Messages{kPing});

    broadcaster.StopBroadcasting();
    broadcaster.BroadcastMessage(kPing, nullptr);
    broadcaster.StartBroadcasting();
    broadcaster.BroadcastMessage(kPing, nullptr);
    EXPECT_EQ(listener.received, (Messages{kPing, kPing}));

    broadcaster.RemoveListener(&listener);
    broadcaster.BroadcastMessage(kPing, nullptr);
    EXPECT_EQ(listener.received.size(), 2u);
    EXPECT_FALSE(listener.HasBroadcaster(&broadcaster));
}

TEST(LBroadcasterTest, EitherSideLeavesTheOtherWhenDestroyed) {
    Listener survivor;
    // Kept as a number: the broadcaster is gone when it is compared.
    std::uintptr_t broadcasterAddress = 0;
    {
        LBroadcaster broadcaster;
        broadcasterAddress = reinterpret_cast<std::uintptr_t>(&broadcaster);
        broadcaster.AddListener(&survivor);
        const LListener* gone = nullptr;
        {
            // Destroying shortLived takes it off the broadcaster's list, so the later broadcast
            // reaches only survivor.
            Listener shortLived;
            gone = &shortLived;
            broadcaster.AddListener(&shortLived);
        }
        EXPECT_FALSE(broadcaster.HasListener(gone));
        broadcaster.BroadcastMessage(kPing, nullptr);
    }
    // When the broadcaster leaves scope, survivor hears kPing and then msg_BroadcasterDied, with
    // the broadcaster's address as the parameter.
    EXPECT_EQ(survivor.received, (Messages{kPing, msg_BroadcasterDied}));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(survivor.diedParam), broadcasterAddress);
    EXPECT_FALSE(
        survivor.HasBroadcaster(reinterpret_cast<const LBroadcaster*>(broadcasterAddress)));
}

TEST(LBroadcasterTest, ControlDeletedWithItsViewWhileAWindowListens) {
    Listener window;
    auto* panel = new LView();
    auto* button = new LControl(SPaneInfo{}, {kPing, 0, 0, 1});
    button->PutInside(panel);
    button->AddListener(&window);

    // The test expects deleting panel to destroy button as well. The window then hears only
    // msg_BroadcasterDied, with the button as the parameter, and is no longer linked to it.
    delete panel;

    EXPECT_EQ(window.received, Messages{msg_BroadcasterDied});
    EXPECT_EQ(window.diedParam, static_cast<LBroadcaster*>(button));
    EXPECT_FALSE(window.HasBroadcaster(static_cast<LBroadcaster*>(button)));
}

TEST(LBroadcasterTest, BroadcastStaysSafeWhenListenersChangeDuringIt) {
    LBroadcaster broadcaster;
    Listener first;
    auto* second = new Listener;
    Listener third;
    Listener late;
    broadcaster.AddListener(&first);
    broadcaster.AddListener(second);
    broadcaster.AddListener(&third);
    first.onMessage = [&](MessageT) {
        delete second;                      // destroyed before its turn: skipped
        broadcaster.RemoveListener(&third); // removed before its turn: skipped
        broadcaster.AddListener(&late);     // added: waits for the next message
        first.onMessage = nullptr;
    };

    // Only first hears this kPing. second is deleted and third removed before their turns. late
    // was added during the broadcast, so it is not in the snapshot and waits for the next one.
    broadcaster.BroadcastMessage(kPing, nullptr);
    EXPECT_EQ(first.received, Messages{kPing});
    EXPECT_TRUE(third.received.empty());
    EXPECT_TRUE(late.received.empty());

    broadcaster.BroadcastMessage(kPing, nullptr);
    EXPECT_EQ(late.received, Messages{kPing});
}

TEST(LBroadcasterTest, ListenerMayDestroyTheBroadcasterDuringItsBroadcast) {
    auto* control = new LControl(SPaneInfo{}, {kPing, 0, 0, 1});
    Listener deleter;
    Listener next;
    deleter.onMessage = [&](MessageT inMessage) {
        if (inMessage == kPing) delete control;
    };
    control->AddListener(&deleter);
    control->AddListener(&next);

    // The value change broadcasts kPing, and deleter deletes the control during it. The control's
    // destructor sends msg_BroadcasterDied to both listeners, and the interrupted broadcast then
    // stops before it reaches next.
    control->SetValue(1);

    // The later listener hears only that the control is gone.
    EXPECT_EQ(next.received, Messages{msg_BroadcasterDied});
    EXPECT_EQ(deleter.received, (Messages{kPing, msg_BroadcasterDied}));
}

TEST(LBroadcasterTest, ExceptionFromAListenerLeavesTheBroadcasterUsable) {
    Listener thrower;
    thrower.onMessage = [](MessageT inMessage) {
        if (inMessage == kPing) throw std::runtime_error("dropped by the event loop");
    };
    Listener after;
    {
        LBroadcaster broadcaster;
        broadcaster.AddListener(&thrower);
        broadcaster.AddListener(&after);
        // The exception leaves the broadcast, and the frame's destructor restores the
        // broadcaster's state, so the next broadcast still works. after misses the thrown kPing
        // because thrower comes first.
        EXPECT_THROW(broadcaster.BroadcastMessage(kPing, nullptr), std::runtime_error);
        thrower.onMessage = nullptr;
        broadcaster.BroadcastMessage(kPing, nullptr);
    }
    EXPECT_EQ(after.received, (Messages{kPing, msg_BroadcasterDied}));
}
