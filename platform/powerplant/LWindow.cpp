/*
 * Keeps every window in one static list, front first, and ties showing, hiding and deletion to
 * activation and the commander target. Show moves a window to the front and deactivates the others
 * before activating it; Hide and the destructor hand activation to the next visible window.
 * Activation makes the window the target, and deactivation passes the target to the top of the
 * chain.
 */
#include "platform/powerplant/LWindow.h"

#include "platform/powerplant/LException.h"
#include "platform/powerplant/LStream.h"
#include "platform/powerplant/PPobFormat.h"
#include "platform/powerplant/UReanimator.h"
#include "platform/powerplant/UScreenState.h"

#include <algorithm>

namespace {

LCommander* TopCommanderOf(LCommander* inCommander) {
    while (inCommander->GetSuperCommander() != nullptr) {
        inCommander = inCommander->GetSuperCommander();
    }
    return inCommander;
}

} // namespace

LWindow::LWindow(const SWindowInfo& inWindowInfo)
    : LView(PaneInfoFor(inWindowInfo)), mWindowID(sNextWindowID++), mTitle(inWindowInfo.title),
      mGlobalFrame(inWindowInfo.frame), mAttributes(inWindowInfo.attributes) {
    // A window starts hidden and inactive; Show brings it up.
    Deactivate();
    // A new window goes to the back of the list and reaches the front only through Show.
    sWindowList.push_back(this);
}

// ReadWindowInfo runs before the delegated constructor, and the LView base is built from the
// frame, so the stream carries no SPaneInfo for a window.
LWindow::LWindow(LStream* inStream) : LWindow(ReadWindowInfo(inStream)) {}

LWindow::~LWindow() {
    // Read before the window leaves the list: only a window that was active and visible passes
    // activation on to the new front window.
    const bool wasActive = IsActive() && IsVisible();
    sWindowList.erase(std::remove(sWindowList.begin(), sWindowList.end(), this), sWindowList.end());
    if (wasActive) {
        if (LWindow* front = FrontWindow()) front->Activate();
    }
    UScreenState::Invalidate();
}

SWindowInfo LWindow::ReadWindowInfo(LStream* inStream) {
    SWindowInfo info;
    Str255 title;
    inStream->ReadPString(title);
    info.title = std::string(PascalStringView(title));
    *inStream >> info.frame >> info.attributes;
    return info;
}

SPaneInfo LWindow::PaneInfoFor(const SWindowInfo& inWindowInfo) {
    const Rect& frame = inWindowInfo.frame;
    // A frame with top 10 and bottom 5 would give height -5 and throws instead; equal edges give a
    // zero size.
    if (frame.right < frame.left || frame.bottom < frame.top) {
        LException::Throw(err_DamagedObjectStream, "window frame with a negative size");
    }
    SPaneInfo info;
    info.width = SInt16(frame.right - frame.left);
    info.height = SInt16(frame.bottom - frame.top);
    info.visible = false;
    return info;
}

LWindow* LWindow::CreateWindow(ResIDT inWindowID, LCommander* inSuperCommander) {
    // Set before reading, so commanders built from the resource take inSuperCommander as their
    // super-commander.
    LCommander::SetDefaultCommander(inSuperCommander);
    // The reanimator runs the window's FinishCreate once the whole hierarchy is built.
    LAttachable* topObject = UReanimator::ReadObjects(kPPobResType, inWindowID);
    auto* window = dynamic_cast<LWindow*>(topObject);
    if (window == nullptr) {
        // A built object that is not a window is deleted before the throw; a null result from
        // ReadObjects also ends up here.
        delete topObject;
        LException::Throw(err_NilPointer, "the window resource builds no window");
    }
    if (window->HasAttribute(windAttr_ShowNew)) window->Show();
    return window;
}

LWindow* LWindow::FrontWindow() {
    for (LWindow* window : sWindowList) {
        if (window->IsVisible()) return window;
    }
    return nullptr;
}

LWindow* LWindow::FindWindowByID(UInt32 inWindowID) {
    for (LWindow* window : sWindowList) {
        if (window->mWindowID == inWindowID) return window;
    }
    return nullptr;
}

void LWindow::MoveToFront() {
    sWindowList.erase(std::remove(sWindowList.begin(), sWindowList.end(), this), sWindowList.end());
    sWindowList.insert(sWindowList.begin(), this);
}

void LWindow::Show() {
    if (IsVisible()) return;
    LView::Show();
    MoveToFront();
    for (LWindow* window : sWindowList) {
        if (window != this && window->IsActive()) window->Deactivate();
    }
    Activate();
    UScreenState::Invalidate();
}

void LWindow::Hide() {
    if (!IsVisible()) return;
    // The next front window is activated only after this one is hidden, so FrontWindow can no
    // longer return this window.
    Deactivate();
    LView::Hide();
    UScreenState::Invalidate();
    if (LWindow* front = FrontWindow()) front->Activate();
}

void LWindow::ActivateSelf() {
    LCommander::SwitchTarget(this);
}

void LWindow::DeactivateSelf() {
    // The target goes to the top of this window's chain, not merely one step up.
    if (IsOnDuty()) LCommander::SwitchTarget(TopCommanderOf(this));
}

void LWindow::ClickInGoAway() {
    ProcessCommand(cmd_Close, nullptr);
}

Boolean LWindow::ObeyCommand(CommandT inCommand, void* ioParam) {
    if (inCommand != cmd_Close) return LCommander::ObeyCommand(inCommand, ioParam);
    // Deleting itself runs the destructor, which hands activation on; no member may be touched
    // after this line.
    delete this;
    return true;
}

void LWindow::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                UInt16& outMark, Str255 outName) {
    if (inCommand != cmd_Close) {
        LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    outEnabled = HasAttribute(windAttr_CloseBox);
}

void LWindow::InvalPortRect(const Rect& /*inRect*/) {
    UScreenState::Invalidate();
}
