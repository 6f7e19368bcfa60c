// The window's menu commands: the five item toggles, show all and hide all, Help and Close.

#include "app/DisplayItemTable.h"
#include "app/KolvexAppWindow.h"
#include "app/PaneWriter.h"
#include "platform/internetconfig/InternetConfig.h"

#include <algorithm>
#include <cstring>

namespace {

// Mark value handed back through outMark for a checked toggle. kNoMark leaves the item unchecked.
constexpr UInt16 kCheckMark = 18;
constexpr UInt16 kNoMark = 0;

// The help page is a file of the installation; its path is fixed.
constexpr char kHelpURL[] = "file://localhost/Applications/Kolvex Modem/Kv_HtmlHelp/index.htm";

// A null panel does not count as the setup panel, so callers take their other branches.
bool IsSetupPanel(const LPane* inPanel) {
    return inPanel != nullptr && inPanel->GetPaneID() == kSetupPanelRootPane;
}

// A flag of 2 matches neither 0 nor 1. With {2,1,1,1,1}, both Show All and Hide All stay enabled.
bool AllAppliedFlagsEqual(SInt32 inValue) {
    return std::ranges::all_of(kDisplayItems, [inValue](const DisplayItemEntry& entry) {
        return *entry.appliedFlag == inValue;
    });
}

void SetAllAppliedFlags(SInt32 inValue) {
    for (const DisplayItemEntry& entry : kDisplayItems)
        *entry.appliedFlag = inValue;
}

// Switches a button on; its message sets its partner and the item's pending flag.
void SwitchOn(LPane* inPanel, PaneIDT inButtonID) {
    PaneWriter(inPanel).SetValue(inButtonID, 1);
}

// Starts an Internet Config session and passes the whole URL as the selection, 0 to its length. It
// stops the session before returning.
void OpenHelpPage() {
    ICInstance instance = nullptr;
    ICStart(&instance, FourCC("????"));
    const Str255 noHint = {0};
    const long length = long(std::strlen(kHelpURL));
    long selectionStart = 0;
    long selectionEnd = length;
    ICLaunchURL(instance, noHint, kHelpURL, length, &selectionStart, &selectionEnd);
    ICStop(instance);
}

} // namespace

// Each command starts enabled and unmarked. A toggle is checked while its applied flag is not 0.
// Show All stays enabled unless every flag is 1, and Hide All unless every flag is 0. Help keeps
// the defaults.
void KolvexAppWindow::FindCommandStatus(CommandT inCommand, Boolean& outEnabled,
                                        Boolean& outUsesMark, UInt16& outMark, Str255 outName) {
    outEnabled = 1;
    outUsesMark = 0;
    outMark = kNoMark;
    if (const DisplayItemEntry* entry = FindDisplayItemByToggle(inCommand)) {
        outUsesMark = 1;
        outMark = *entry->appliedFlag != 0 ? kCheckMark : kNoMark;
    } else if (inCommand == cmd_ShowAll) {
        outUsesMark = 1;
        outEnabled = !AllAppliedFlagsEqual(1);
    } else if (inCommand == cmd_HideAll) {
        outUsesMark = 1;
        outEnabled = !AllAppliedFlagsEqual(0);
    } else if (inCommand != cmd_Help) {
        // Any other command, Close included, is reset to disabled and unmarked before the base
        // window decides.
        outEnabled = 0;
        outUsesMark = 0;
        LWindow::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    }
}

Boolean KolvexAppWindow::ObeyCommand(CommandT inCommand, void* ioParam) {
    if (const DisplayItemEntry* entry = FindDisplayItemByToggle(inCommand)) {
        // Only a flag of exactly 1 counts as shown here, while the menu checks any non-zero flag.
        // So a flag of 2 is checked, and toggling it sets 1 and draws the item.
        const bool wasShown = *entry->appliedFlag == 1;
        if (IsSetupPanel(mCurrentPanel)) {
            // Nothing is drawn on the setup panel. The opposite button is switched on so the panel
            // matches the new flag.
            SwitchOn(mCurrentPanel, wasShown ? entry->offButton : entry->onButton);
            *entry->appliedFlag = wasShown ? 0 : 1;
        } else if (wasShown) {
            *entry->appliedFlag = 0;
            entry->hideItem(*this, mCurrentPanel);
        } else {
            *entry->appliedFlag = 1;
            // The row's panes are enabled before drawItem writes into them.
            PaneWriter(mCurrentPanel).Enable(entry->rowPanes);
            entry->drawItem(*this, mCurrentPanel);
        }
        *entry->pendingFlag = *entry->appliedFlag;
        // Write runs only after this item's pending flag equals its applied flag. Other items'
        // pending choices stay as they are.
        Write();
        return true;
    }
    switch (inCommand) {
    case cmd_ShowAll:
        DisplaySetup_AllMenuChange(1, mCurrentPanel);
        return true;
    case cmd_HideAll:
        DisplaySetup_AllMenuChange(0, mCurrentPanel);
        return true;
    case cmd_Help:
        OpenHelpPage();
        return true;
    case cmd_Close:
        // Back to the link-info panel (its message installs and polls it), then out of sight;
        // the window goes on polling while hidden.
        if (LPane* selector = FindPaneByID(kPanelSelectorPane)) selector->SetValue(1);
        Hide();
        return true;
    default:
        return LWindow::ObeyCommand(inCommand, ioParam);
    }
}

// Applies one value to all five items. On the setup panel it moves every button pair; elsewhere it
// draws or hides each row. Then each pending flag is copied from its applied flag, which drops any
// setup choice that was not applied.
void KolvexAppWindow::DisplaySetup_AllMenuChange(UInt8 inShowAll, LPane* inPanel) {
    const SInt32 value = inShowAll != 0 ? 1 : 0;
    if (IsSetupPanel(inPanel)) {
        for (const DisplayItemEntry& entry : kDisplayItems) {
            SwitchOn(mCurrentPanel, value == 1 ? entry.onButton : entry.offButton);
        }
        SetAllAppliedFlags(value);
    } else if (value == 1) {
        SetAllAppliedFlags(1);
        // Every row is enabled before the first value is drawn.
        for (const DisplayItemEntry& entry : kDisplayItems) {
            // Every row is enabled in one loop and drawn in the next, so no item is drawn while a
            // later row is still disabled.
            PaneWriter(mCurrentPanel).Enable(entry.rowPanes);
        }
        for (const DisplayItemEntry& entry : kDisplayItems)
            entry.drawItem(*this, mCurrentPanel);
    } else {
        SetAllAppliedFlags(0);
        for (const DisplayItemEntry& entry : kDisplayItems)
            entry.hideItem(*this, mCurrentPanel);
    }
    for (const DisplayItemEntry& entry : kDisplayItems)
        *entry.pendingFlag = *entry.appliedFlag;
    Write();
}
