/*
 * Checks LControl's value rules and the order of its messages, using a listener that records each
 * broadcast value and may act inside the call. The cases are: clamping, and silence without a
 * change; a SetValue made from inside a listener; two sticky bevel buttons kept exclusive by a
 * listener; the click kinds of bevel buttons; and a tabs control whose control's messages reach
 * the tabs' own listeners.
 */
#include "platform/powerplant/LControl.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/LTabsControl.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr MessageT kValueMessage = MessageT(FourCC("VALU"));

// Records every message with the value it points to; may run an action inside the call.
class RecordingListener : public LListener {
public:
    void ListenToMessage(MessageT inMessage, void* ioParam) override {
        // The died message's parameter is the broadcaster itself, as LControlView compares it, not
        // an SInt32, so it is skipped before the casts below.
        if (inMessage == msg_BroadcasterDied) return;
        messages.push_back(inMessage);
        values.push_back(*static_cast<SInt32*>(ioParam));
        // The action runs after recording, so any broadcast it causes is recorded after the
        // message that caused it.
        if (onMessage) onMessage(inMessage, *static_cast<SInt32*>(ioParam));
    }
    std::vector<MessageT> messages;
    std::vector<SInt32> values;
    std::function<void(MessageT, SInt32)> onMessage;
};

// A 40 by 20 pane; the other fields keep SPaneInfo's defaults.
SPaneInfo PaneWithID(PaneIDT inID) {
    SPaneInfo info;
    info.paneID = inID;
    info.width = 40;
    info.height = 20;
    return info;
}

std::unique_ptr<LBevelButton> MakeBevelButton(PaneIDT inID, SInt16 inBehavior, SInt32 inValue = 0) {
    // The button's own ID is its value message and its range is 0 to 1, so two buttons' broadcasts
    // can be told apart by message.
    const auto data =
        BevelButtonData(PaneWithID(inID), {MessageT(inID), inValue, 0, 1}, "ON", inBehavior);
    return std::make_unique<LBevelButton>(MakeStream(data).get());
}

} // namespace

// Every row uses the range 0 to 10. For example, from 5, setting -3 stores 0 and broadcasts {0};
// from 10, setting 50 clamps to 10, the value already stored, so nothing is sent.
TEST(LControlTest, SetValueClampsAndBroadcastsOnlyAChange) {
    struct Row {
        const char* rule;
        MessageT message;
        SInt32 start;
        SInt32 set;
        SInt32 stored;
        std::vector<SInt32> broadcast;
    } rows[] = {
        {"a change is stored and broadcast", kValueMessage, 5, 7, 7, {7}},
        {"the same value sends nothing", kValueMessage, 5, 5, 5, {}},
        {"below the minimum becomes the minimum", kValueMessage, 5, -3, 0, {0}},
        {"above the maximum becomes the maximum", kValueMessage, 5, 99, 10, {10}},
        {"clamped to the value it has sends nothing", kValueMessage, 10, 50, 10, {}},
        {"no value message, no broadcast", msg_Nothing, 5, 7, 7, {}},
    };
    for (const Row& row : rows) {
        LControl control(PaneWithID(1), {row.message, row.start, 0, 10});
        RecordingListener listener;
        SInt32 valueSeenInside = -1;
        // Reads the control during the broadcast, to show that the new value is stored before
        // listeners hear of it.
        listener.onMessage = [&](MessageT, SInt32) { valueSeenInside = control.GetValue(); };
        control.AddListener(&listener);

        control.SetValue(row.set);

        EXPECT_EQ(control.GetValue(), row.stored) << row.rule;
        EXPECT_EQ(listener.values, row.broadcast) << row.rule;
        // Only rows that broadcast ran the action; in the others valueSeenInside stays -1.
        if (!row.broadcast.empty()) {
            EXPECT_EQ(valueSeenInside, row.stored) << row.rule;
        }
    }
}

// first goes from 0 to 1, and its listener sets second from 1 to 0. SCND is recorded before the
// line after the nested call, so the nested broadcast completes inside the outer one.
TEST(LControlTest, ListenerSettingAnotherControlReentersBeforeItReturns) {
    LControl first(PaneWithID(1), {MessageT(FourCC("FRST")), 0, 0, 1});
    LControl second(PaneWithID(2), {MessageT(FourCC("SCND")), 1, 0, 1});
    std::vector<std::string> events;
    RecordingListener listener;
    listener.onMessage = [&](MessageT inMessage, SInt32 inValue) {
        events.push_back(FourCCToString(FourCharCode(inMessage)) + " " + std::to_string(inValue));
        if (inMessage == first.GetValueMessage()) {
            second.SetValue(0);
            events.push_back("after nested SetValue");
        }
    };
    first.AddListener(&listener);
    second.AddListener(&listener);

    first.SetValue(1);

    EXPECT_EQ(events, (std::vector<std::string>{"FRST 1", "SCND 0", "after nested SetValue"}));
}

TEST(LControlTest, PairOfButtonsKeptExclusiveByAListener) {
    // The pair starts with ONB1 at 1 and OFF1 at 0.
    auto onButton = MakeBevelButton(FourCC("ONB1"), kControlBehaviorSticky, 1);
    auto offButton = MakeBevelButton(FourCC("OFF1"), kControlBehaviorSticky, 0);
    SInt32 pendingFlag = 1;
    RecordingListener window;
    // What a window does for a pair: the button that went to 1 sets its partner to 0.
    window.onMessage = [&](MessageT inMessage, SInt32 inValue) {
        const bool isOn = inMessage == onButton->GetValueMessage();
        LControl& partner = isOn ? static_cast<LControl&>(*offButton) : *onButton;
        // The 0 broadcast by the partner being cleared stops here. Without this check it would set
        // the clicked button, now 1, back to 0.
        if (inValue != 1) return;
        partner.SetValue(0);
        pendingFlag = isOn ? 1 : 0;
    };
    onButton->AddListener(&window);
    offButton->AddListener(&window);

    // Sticky OFF1 goes from 0 to 1 and broadcasts 1. The listener clears ONB1, which broadcasts 0
    // nested inside that call; that 0 returns early, and pendingFlag becomes 0.
    offButton->SimulateHotSpotClick(0);
    EXPECT_EQ(onButton->GetValue(), 0);
    EXPECT_EQ(offButton->GetValue(), 1);
    EXPECT_EQ(pendingFlag, 0);
    EXPECT_EQ(window.values, (std::vector<SInt32>{1, 0})); // OFF1 with 1, nested ONB1 with 0

    // Now ONB1 goes from 0 to 1 and clears OFF1 the same way, so pendingFlag becomes 1.
    onButton->SimulateHotSpotClick(0);
    EXPECT_EQ(onButton->GetValue(), 1);
    EXPECT_EQ(offButton->GetValue(), 0);
    EXPECT_EQ(pendingFlag, 1);
}

TEST(LControlTest, BevelButtonClickFollowsItsKind) {
    struct Row {
        const char* rule;
        SInt16 behavior;
        SInt32 start;
        bool enabled;
        SInt32 after;
        std::vector<SInt32> broadcast;
    } rows[] = {
        {"push button reports the click, keeps 0", kControlBehaviorPushbutton, 0, true, 0, {0}},
        {"sticky goes from 0 to 1", kControlBehaviorSticky, 0, true, 1, {1}},
        {"sticky stays at 1", kControlBehaviorSticky, 1, true, 1, {}},
        {"toggle goes from 0 to 1", kControlBehaviorToggles, 0, true, 1, {1}},
        {"toggle goes back from 1 to 0", kControlBehaviorToggles, 1, true, 0, {0}},
        {"a disabled button ignores the click", kControlBehaviorToggles, 0, false, 0, {}},
    };
    for (const Row& row : rows) {
        auto button = MakeBevelButton(FourCC("BUTN"), row.behavior, row.start);
        // The button is disabled before the click, so the click is ignored and the listener hears
        // nothing.
        if (!row.enabled) button->Disable();
        RecordingListener listener;
        button->AddListener(&listener);

        button->SimulateHotSpotClick(0);

        EXPECT_EQ(button->GetValue(), row.after) << row.rule;
        EXPECT_EQ(listener.values, row.broadcast) << row.rule;
    }
}

TEST(LControlTest, TabsControlPassesItsControlsMessagesToTheViewsListeners) {
    const MessageT selector = MessageT(FourCC("SMPT"));
    // Three tab titles with a starting value of 1.
    const auto data =
        TabsControlData(PaneWithID(selector), selector, 1, {"Link", "Setup", "About"});
    LTabsControl tabs(MakeStream(data).get());
    RecordingListener window;
    tabs.AddListener(&window);

    tabs.SetValue(2);               // through the view
    tabs.GetControl()->SetValue(3); // the control itself, as a click does
    // 0 is below the first tab and clamps to 1. That differs from the stored 3, so 1 is broadcast.
    tabs.SetValue(0);               // clamped to the first tab
    tabs.SetValue(1);               // unchanged: nothing

    // All three messages are the selector, reaching the window through the tabs' listeners even
    // for the change made on the control directly.
    EXPECT_EQ(window.messages, (std::vector<MessageT>{selector, selector, selector}));
    EXPECT_EQ(window.values, (std::vector<SInt32>{2, 3, 1}));
    EXPECT_EQ(tabs.GetValue(), 1);
    EXPECT_EQ(tabs.GetTabTitles(), (std::vector<std::string>{"Link", "Setup", "About"}));
}
