/*
 * Builds a DisplayState snapshot from the framework's live objects. It takes the current menu
 * bar's menus, each visible window in window-list order and the shared Dock tile image. Each
 * window's panes are walked depth-first into one flat list, and each entry carries its nesting
 * depth, its class name, its kind and its control limits.
 */
#include "platform/powerplant/UScreenState.h"

#include "platform/powerplant/LControlPane.h"
#include "platform/powerplant/LMenuBar.h"
#include "platform/powerplant/LPicture.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/LWindow.h"
#include "platform/windowserver/DockTile.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// The name of the pane's own class, as snapshots show it.
std::string ClassNameOf(const LPane& inPane) {
    const char* mangled = typeid(inPane).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, and the unique_ptr frees it with std::free on
    // every path.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A nonzero status or a null result falls back to the mangled name, so the snapshot always
    // gets some name.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

DisplayPane::Kind KindOf(const LPane& inPane) {
    // The first cast that succeeds decides the kind, so the order of these tests matters. A
    // control view is reported as Other before the general view test can match it.
    if (dynamic_cast<const LStaticText*>(&inPane) != nullptr) return DisplayPane::Kind::Text;
    if (dynamic_cast<const LProgressBar*>(&inPane) != nullptr) return DisplayPane::Kind::Bar;
    if (dynamic_cast<const LControlPane*>(&inPane) != nullptr) return DisplayPane::Kind::Button;
    if (dynamic_cast<const LTabsControl*>(&inPane) != nullptr) return DisplayPane::Kind::Tabs;
    if (dynamic_cast<const LPicture*>(&inPane) != nullptr) return DisplayPane::Kind::Picture;
    if (dynamic_cast<const LControlView*>(&inPane) != nullptr) return DisplayPane::Kind::Other;
    if (dynamic_cast<const LView*>(&inPane) != nullptr) return DisplayPane::Kind::View;
    return DisplayPane::Kind::Other;
}

DisplayMenu MakeDisplayMenu(const LMenu& inMenu) {
    DisplayMenu menu;
    menu.title = inMenu.GetTitle();
    for (const LMenu::Item& item : inMenu.GetItems()) {
        DisplayMenuItem shown;
        shown.text = item.text;
        shown.command = item.command;
        shown.keyEquivalent = item.keyEquivalent;
        shown.enabled = item.enabled;
        shown.mark = item.mark;
        shown.separator = item.separator;
        menu.items.push_back(std::move(shown));
    }
    return menu;
}

} // namespace

DisplayState UScreenState::MakeDisplayState() {
    DisplayState state;
    // Without a current menu bar the snapshot has no menus.
    if (LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar()) {
        for (const auto& menu : menuBar->GetMenus())
            state.menus.push_back(MakeDisplayMenu(*menu));
    }
    for (const LWindow* window : LWindow::GetWindowList()) {
        // Hidden windows are left out of the snapshot entirely.
        if (window->IsVisible()) state.windows.push_back(MakeDisplayWindow(*window));
    }
    state.dockTile = SharedDockTileImage();
    return state;
}

DisplayWindow UScreenState::MakeDisplayWindow(const LWindow& inWindow) {
    DisplayWindow window;
    window.windowID = inWindow.GetWindowID();
    window.title = inWindow.GetTitle();
    window.frame = inWindow.GetGlobalFrame();
    window.hasCloseBox = inWindow.HasAttribute(windAttr_CloseBox);
    window.active = inWindow.IsActive();
    for (const LPane* pane : inWindow.GetSubPanes())
        AddPanes(*pane, 0, window.panes);
    return window;
}

void UScreenState::AddPanes(const LPane& inPane, int inDepth, std::vector<DisplayPane>& outPanes) {
    // Each parent is pushed before its children, a pre-order walk. For example, a view holding a
    // text yields the view at depth 0 and then the text at depth 1.
    outPanes.push_back(MakeDisplayPane(inPane, inDepth));
    // A control view shows as its control; the control inside is no pane of its own.
    if (dynamic_cast<const LControlView*>(&inPane) != nullptr) return;
    if (const auto* view = dynamic_cast<const LView*>(&inPane)) {
        for (const LPane* sub : view->GetSubPanes())
            AddPanes(*sub, inDepth + 1, outPanes);
    }
}

DisplayPane UScreenState::MakeDisplayPane(const LPane& inPane, int inDepth) {
    DisplayPane pane;
    pane.paneID = FourCharCode(inPane.GetPaneID());
    pane.className = ClassNameOf(inPane);
    Str255 text;
    inPane.GetDescriptor(text);
    // The descriptor is a Pascal string, which is converted through PascalStringView into a
    // std::string.
    pane.text = std::string(PascalStringView(text));
    pane.value = inPane.GetValue();
    const LControl* control = dynamic_cast<const LControl*>(&inPane);
    // For a control view, the limits come from the control it wraps. Panes that are neither a
    // control nor a control view keep the DisplayPane defaults for minValue and maxValue.
    if (const auto* controlView = dynamic_cast<const LControlView*>(&inPane)) {
        control = controlView->GetControl();
    }
    if (control != nullptr) {
        pane.minValue = control->GetMinValue();
        pane.maxValue = control->GetMaxValue();
    }
    pane.kind = KindOf(inPane);
    if (const auto* tabs = dynamic_cast<const LTabsControl*>(&inPane)) {
        pane.tabTitles = tabs->GetTabTitles();
    }
    inPane.CalcPortFrameRect(pane.frame);
    pane.visible = inPane.IsVisible();
    pane.enabled = inPane.IsEnabled();
    pane.depth = inDepth;
    return pane;
}
