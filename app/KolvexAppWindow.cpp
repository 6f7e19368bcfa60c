/*
 * Builds the main window from its stream and manages the single panel inside the panel host.
 * Construction sets the window type to 1 and loads the display choices through Adjust before
 * zeroing the refresh and rate counters. FinishCreateSelf then registers the window as a listener
 * of the panel selector and installs the link-info panel. The destructor stops the periodical and
 * puts the no-modem picture back on the Dock badge.
 */
#include "app/KolvexAppWindow.h"

#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "platform/powerplant/UReanimator.h"

// Resources name the window by its class ID; the application registers it last.
template class TRegistrar<KolvexAppWindow>;

KolvexAppWindow::KolvexAppWindow(LStream* inStream) : LWindow(inStream) {
    mWindowType = 1;
    mCurrentPanel = nullptr;
    // Adjust is virtual, but a call made in the constructor reaches this class's version, never a
    // subclass's.
    Adjust();
    mRefreshStarted = 0;
    mRateBaselineSet = 0;
    mPrevByteCountDown = 0;
    mPrevByteCountUp = 0;
}

KolvexAppWindow::~KolvexAppWindow() {
    // Stopping the periodical first keeps SpendTime from running while the window is being torn
    // down.
    StopRepeating();
    mRefreshStarted = 0;
    drawTileBadge_KOLVEX(kNoModemPictureID, kNoModemMaskID);
}

void KolvexAppWindow::FinishCreateSelf() {
    LWindow::FinishCreateSelf();
    // A selector that is no broadcaster could never tell the window anything.
    if (auto* selector = dynamic_cast<LBroadcaster*>(FindPaneByID(kPanelSelectorPane))) {
        selector->StartBroadcasting();
        selector->AddListener(this);
    }
    InstallSamplePanel(kLinkInfoPanelID);
    LinkInfoPanelDataChange();
}

void KolvexAppWindow::InstallSamplePanel(SInt16 inPanelID) {
    LPane* selector = FindPaneByID(kPanelSelectorPane);
    // Panels go only into a view.
    auto* host = dynamic_cast<LView*>(FindPaneByID(kPanelHostPane));
    // Without a selector or a view host, nothing is installed and the current panel stays.
    if (selector == nullptr || host == nullptr) return;

    LView* panel = UReanimator::CreateView(inPanelID, host, this);
    if (panel == nullptr) LException::Throw(err_NilPointer, "the panel resource builds nothing");
    // The new panel is built and placed before the old one is deleted. If creating it throws, the
    // old panel stays installed and mCurrentPanel still points to it.
    panel->PutInside(host, true);
    panel->PlaceInSuperFrameAt(0, 0, false);
    if (mCurrentPanel != nullptr) {
        mCurrentPanel->Hide();
        delete mCurrentPanel;
        mCurrentPanel = nullptr;
    }
    // The host is refreshed after the old panel is gone, so its area is redrawn with only the new
    // panel.
    host->Refresh();
    mCurrentPanel = panel;
}

void KolvexAppWindow::ActivateSelf() {
    // Windows of type 1 register the control classes on each activation, before the base
    // activation runs.
    if (IsAMGAWindow()) UControlRegistry::RegisterClasses();
    LWindow::ActivateSelf();
}

Boolean KolvexAppWindow::IsAMGAWindow() const {
    return mWindowType == 1;
}

void KolvexAppWindow::SetWindowType(SInt16 inWindowType) {
    mWindowType = inWindowType;
}
