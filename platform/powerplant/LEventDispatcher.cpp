/*
 * Routes each screen event by its kind to one handler. Menu commands and menu openings go through
 * the current menu bar and the target commander. Clicks and value choices go to panes of a visible
 * window, and the close box goes to its window. Reopen and quit are queued with the model
 * director, while snapshot and redraw are left to subclasses.
 */
#include "platform/powerplant/LEventDispatcher.h"

#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/LControl.h"
#include "platform/powerplant/LMenuBar.h"
#include "platform/powerplant/LModelDirector.h"
#include "platform/powerplant/LWindow.h"
#include "platform/powerplant/UScreenState.h"

void LEventDispatcher::DispatchEvent(const ScreenEvent& inEvent) {
    switch (inEvent.kind) {
    case ScreenEvent::Kind::Command:
        EventCommand(inEvent.command);
        break;
    case ScreenEvent::Kind::MenuOpening:
        EventMenuOpening(inEvent.index);
        break;
    case ScreenEvent::Kind::ClickPane:
        EventClickPane(inEvent.windowID, PaneIDT(inEvent.paneID));
        break;
    case ScreenEvent::Kind::SelectValue:
        EventSelectValue(inEvent.windowID, PaneIDT(inEvent.paneID), inEvent.value);
        break;
    case ScreenEvent::Kind::CloseBox:
        EventCloseBox(inEvent.windowID);
        break;
    case ScreenEvent::Kind::Reopen:
        EventReopen();
        break;
    case ScreenEvent::Kind::Quit:
        EventQuit();
        break;
    case ScreenEvent::Kind::Snapshot:
        EventSnapshot(inEvent.windowID);
        break;
    case ScreenEvent::Kind::Redraw:
        EventRedraw();
        break;
    }
}

void LEventDispatcher::EventCommand(CommandT inCommand) {
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    // Stays -1 unless FindMenuItem finds the command; it is used only when a menu is found.
    int index = -1;
    LMenu* menu = menuBar != nullptr ? menuBar->FindMenuItem(inCommand, index) : nullptr;
    if (menu == nullptr) return; // the menus do not offer it
    LCommander* target = LCommander::GetTarget();
    // The item's state is asked again right before use, since the target may differ from when the
    // menu opened. Invalidate follows even when the command is then refused.
    menu->UpdateItem(index, target);
    UScreenState::Invalidate();
    // With a null target UpdateItem leaves the item disabled, so a command is processed only with
    // a target and an enabled item.
    if (target == nullptr || !menu->GetItems()[size_t(index)].enabled) return;
    target->ProcessCommand(inCommand, nullptr);
}

void LEventDispatcher::EventMenuOpening(int inMenuIndex) {
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    // A negative index, or one past the end such as 3 with three menus, is ignored.
    if (menuBar == nullptr || inMenuIndex < 0 ||
        size_t(inMenuIndex) >= menuBar->GetMenus().size()) {
        return;
    }
    menuBar->GetMenus()[size_t(inMenuIndex)]->UpdateItems(LCommander::GetTarget());
    UScreenState::Invalidate();
}

void LEventDispatcher::EventClickPane(UInt32 inWindowID, PaneIDT inPaneID) {
    LWindow* window = FindVisibleWindow(inWindowID);
    if (window == nullptr) return;
    // Only controls answer a click; the control ignores it while disabled or hidden.
    if (auto* control = dynamic_cast<LControl*>(window->FindPaneByID(inPaneID))) {
        // Every click reports hot spot 1; the pane ID alone picks the control.
        control->SimulateHotSpotClick(kClickHotSpot);
    }
}

void LEventDispatcher::EventSelectValue(UInt32 inWindowID, PaneIDT inPaneID, SInt32 inValue) {
    LWindow* window = FindVisibleWindow(inWindowID);
    if (window == nullptr) return;
    LPane* pane = window->FindPaneByID(inPaneID);
    // These checks are made here, so they cover any pane, control or not. A plain LPane ignores
    // the value.
    if (pane == nullptr || !pane->IsVisible() || !pane->IsEnabled()) return;
    pane->SetValue(inValue);
}

void LEventDispatcher::EventCloseBox(UInt32 inWindowID) {
    LWindow* window = FindVisibleWindow(inWindowID);
    // A window without a close box ignores the event.
    if (window == nullptr || !window->HasAttribute(windAttr_CloseBox)) return;
    window->ClickInGoAway();
}

void LEventDispatcher::EventReopen() {
    // The event is only queued here; its handler runs when LModelDirector dispatches it later.
    LModelDirector::SendAppleEvent(kAEReopenApplication);
}

void LEventDispatcher::EventQuit() {
    LModelDirector::SendAppleEvent(kAEQuitApplication);
}

LWindow* LEventDispatcher::FindVisibleWindow(UInt32 inWindowID) {
    // ID 0 returns the front window without the visibility check.
    if (inWindowID == 0) return LWindow::FrontWindow();
    LWindow* window = LWindow::FindWindowByID(inWindowID);
    return window != nullptr && window->IsVisible() ? window : nullptr;
}
