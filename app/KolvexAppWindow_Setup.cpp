// The panel selector and the setup panel: choosing a panel, the ON and OFF button pairs that
// hold the pending choice, Apply and Reset.

#include "app/DisplayItemTable.h"
#include "app/KolvexAppWindow.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LException.h"

namespace {

// The selector's and the buttons' value messages are their pane IDs.
constexpr MessageT msg_PanelSelector = MessageT(kPanelSelectorPane);
constexpr MessageT msg_Apply = MessageT(kApplyButtonPane);
constexpr MessageT msg_Reset = MessageT(kResetButtonPane);

// The selector and the buttons send a pointer to their new value.
SInt32 ValueOf(void* ioParam) {
    return ioParam != nullptr ? *static_cast<const SInt32*>(ioParam) : 0;
}

void ListenToControl(LPane* inControl, LListener* inListener) {
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(inControl)) {
        broadcaster->AddListener(inListener);
    }
}

} // namespace

void KolvexAppWindow::ListenToMessage(MessageT inMessage, void* ioParam) {
    if (inMessage == msg_Apply) {
        for (const DisplayItemEntry& entry : kDisplayItems)
            *entry.appliedFlag = *entry.pendingFlag;
        Write();
        return;
    }
    if (inMessage == msg_Reset) {
        SetupPanelResetButtonEnter(mCurrentPanel, ioParam);
        Write();
        return;
    }
    if (inMessage == msg_PanelSelector) {
        switch (ValueOf(ioParam)) {
        case 1:
            InstallSamplePanel(kLinkInfoPanelID);
            SetupLinkInfoPanelDisableEnable(mCurrentPanel);
            LinkInfoPanelDataChange();
            break;
        case 2:
            InstallSamplePanel(kSetupPanelID);
            SetupBevelButtonPanelListening(mCurrentPanel);
            SetupBevelButtonPanelInitialize(mCurrentPanel, ioParam);
            ListenToControl(FindPaneByID(PaneIDT(msg_Apply)), this);
            ListenToControl(FindPaneByID(PaneIDT(msg_Reset)), this);
            break;
        case 3:
            InstallSamplePanel(kAboutPanelID);
            AboutPanelDataSetup(mCurrentPanel);
            break;
        default:
            break;
        }
        return;
    }

    // One button of a pair switched on switches its partner off, then sets the pending flag.
    // The partner's own message, nested inside SetValue, carries 0 and changes nothing.
    for (const DisplayItemEntry& entry : kDisplayItems) {
        const bool isOn = inMessage == entry.onButton;
        if (!isOn && inMessage != entry.offButton) continue;
        LPane* partner = FindPaneByID(isOn ? entry.offButton : entry.onButton);
        if (partner == nullptr || ValueOf(ioParam) != 1) return;
        partner->SetValue(0);
        *entry.pendingFlag = isOn ? 1 : 0;
        return;
    }
}

void KolvexAppWindow::SetupBevelButtonPanelListening(LPane* inPanel) {
    if (inPanel == nullptr) return;
    for (const DisplayItemEntry& entry : kDisplayItems) {
        for (const PaneIDT buttonID : {entry.onButton, entry.offButton}) {
            auto* button = dynamic_cast<LBroadcaster*>(inPanel->FindPaneByID(buttonID));
            if (button == nullptr) LException::Throw(err_NilPointer);
            button->AddListener(this);
        }
    }
}

void KolvexAppWindow::SetupBevelButtonPanelInitialize(LPane* inPanel, void* /*ioParam*/) {
    if (inPanel == nullptr) return;
    for (const DisplayItemEntry& entry : kDisplayItems) {
        const PaneIDT buttonID = *entry.appliedFlag == 1 ? entry.onButton : entry.offButton;
        if (LPane* button = inPanel->FindPaneByID(buttonID)) button->SetValue(1);
    }
}

void KolvexAppWindow::SetupPanelResetButtonEnter(LPane* inPanel, void* ioParam) {
    for (const DisplayItemEntry& entry : kDisplayItems)
        *entry.appliedFlag = 1;
    SetupBevelButtonPanelInitialize(inPanel, ioParam);
}
