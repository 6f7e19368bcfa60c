#pragma once
// Takes the events that the screen reports and hands each to the framework object it is
// meant for: menu choices to the target, clicks and choices to panes, the close box to its
// window, and activation and quit requests to the Apple Event model as core events.

#include "platform/powerplant/PP_Types.h"
#include "platform/windowserver/ScreenEvent.h"

class LWindow;

class LEventDispatcher {
public:
    LEventDispatcher() = default;
    virtual ~LEventDispatcher() = default;

    LEventDispatcher(const LEventDispatcher&) = delete;
    LEventDispatcher& operator=(const LEventDispatcher&) = delete;

    virtual void DispatchEvent(const ScreenEvent& inEvent);

    // The hot spot that a click on a control reports.
    static constexpr SInt16 kClickHotSpot = 1;

protected:
    // A menu item or its key equivalent: processed by the target only while the item, asked
    // again now, is enabled.
    virtual void EventCommand(CommandT inCommand);
    // Before a menu shows, each item's state is asked of the target.
    virtual void EventMenuOpening(int inMenuIndex);
    virtual void EventClickPane(UInt32 inWindowID, PaneIDT inPaneID);
    virtual void EventSelectValue(UInt32 inWindowID, PaneIDT inPaneID, SInt32 inValue);
    virtual void EventCloseBox(UInt32 inWindowID);
    virtual void EventReopen();
    virtual void EventQuit();
    virtual void EventSnapshot(UInt32 inWindowID) = 0;
    virtual void EventRedraw() = 0;

    // A visible window by its ID; 0 names the front window.
    static LWindow* FindVisibleWindow(UInt32 inWindowID);
};
