/*
 * Keeps a pane's frame, flags and place in its superview, and turns each change into an
 * invalidation of its port rectangle. Visibility, enabling and activity count only when every
 * superview has them too. A pane read from a stream joins the default view, and every pane leaves
 * its superview when destroyed.
 */
#include "platform/powerplant/LPane.h"

#include "platform/powerplant/LStream.h"
#include "platform/powerplant/LView.h"

#include <algorithm>

namespace {

// A frame beyond what a port can hold stays at its edge.
SInt16 ToCoordinate(SInt64 inValue) {
    // For example, 40000 becomes 32767 and -50000 becomes -32768.
    return SInt16(std::clamp<SInt64>(inValue, -32768, 32767));
}

SPaneInfo ReadPaneInfo(LStream& inStream) {
    SPaneInfo info;
    inStream >> info.paneID >> info.width >> info.height >> info.visible >> info.enabled >>
        info.left >> info.top;
    return info;
}

} // namespace

LPane::LPane() = default;

LPane::LPane(const SPaneInfo& inPaneInfo) {
    InitPane(inPaneInfo);
}

LPane::LPane(LStream* inStream) {
    InitPane(ReadPaneInfo(*inStream));
    // Only stream-built panes join the default view; panes made from SPaneInfo start with no
    // superview.
    if (sDefaultView != nullptr) PutInside(sDefaultView);
}

LPane::~LPane() {
    // Leaving refreshes the old area and takes this pane out of its superview's sub-pane list, so
    // no stale pointer stays there.
    PutInside(nullptr);
}

void LPane::InitPane(const SPaneInfo& inPaneInfo) {
    mPaneID = inPaneInfo.paneID;
    mFrameSize = {inPaneInfo.width, inPaneInfo.height};
    mVisible = inPaneInfo.visible;
    mEnabled = inPaneInfo.enabled;
    mLeftInSuper = inPaneInfo.left;
    mTopInSuper = inPaneInfo.top;
}

LPane* LPane::FindPaneByID(PaneIDT inPaneID) {
    return mPaneID == inPaneID ? this : nullptr;
}

void LPane::SetDescriptor(ConstStringPtr /*inDescriptor*/) {}

StringPtr LPane::GetDescriptor(Str255 outDescriptor) const {
    outDescriptor[0] = 0;
    return outDescriptor;
}

void LPane::SetValue(SInt32 /*inValue*/) {}

SInt32 LPane::GetValue() const {
    return 0;
}

void LPane::Show() {
    if (mVisible) return;
    mVisible = true;
    Refresh();
}

void LPane::Hide() {
    if (!mVisible) return;
    // Refreshed before hiding, because Refresh does nothing for an invisible pane; Show refreshes
    // after for the same reason.
    Refresh();
    mVisible = false;
}

bool LPane::IsVisible() const {
    return mVisible && (mSuperView == nullptr || mSuperView->IsVisible());
}

void LPane::Enable() {
    if (mEnabled) return;
    mEnabled = true;
    Refresh();
}

void LPane::Disable() {
    if (!mEnabled) return;
    mEnabled = false;
    Refresh();
}

bool LPane::IsEnabled() const {
    return mEnabled && (mSuperView == nullptr || mSuperView->IsEnabled());
}

void LPane::Activate() {
    if (mActive) return;
    mActive = true;
    ActivateSelf();
    Refresh();
}

void LPane::Deactivate() {
    if (!mActive) return;
    mActive = false;
    DeactivateSelf();
    Refresh();
}

bool LPane::IsActive() const {
    return mActive && (mSuperView == nullptr || mSuperView->IsActive());
}

void LPane::Refresh() {
    // A pane hidden itself or through any superview invalidates nothing.
    if (!IsVisible()) return;
    Rect frame;
    CalcPortFrameRect(frame);
    InvalPortRect(frame);
}

void LPane::InvalPortRect(const Rect& inRect) {
    // Invalidation climbs through the superviews; here, a pane with no superview drops the
    // rectangle.
    if (mSuperView != nullptr) mSuperView->InvalPortRect(inRect);
}

void LPane::PutInside(LView* inView, bool inOrient) {
    if (inView == mSuperView) return;
    Rect oldPortFrame;
    // Computed while the old superview still sets where the pane is drawn.
    CalcPortFrameRect(oldPortFrame);
    if (mSuperView != nullptr) {
        Refresh();
        std::erase(mSuperView->mSubPanes, this);
    }
    mSuperView = inView;
    if (inView == nullptr) return;
    inView->mSubPanes.push_back(this);
    // Without orienting, the offsets are recomputed so the pane keeps its port position. For
    // example, old port left 50 in a new superview at 30 gives left 20.
    if (!inOrient) {
        Rect superFrame;
        inView->CalcPortFrameRect(superFrame);
        mLeftInSuper = oldPortFrame.left - superFrame.left;
        mTopInSuper = oldPortFrame.top - superFrame.top;
    }
    Refresh();
}

void LPane::PlaceInSuperFrameAt(SInt32 inHoriz, SInt32 inVert, bool inRefresh) {
    if (inHoriz == mLeftInSuper && inVert == mTopInSuper) return;
    // Refreshing before and after redraws both the old place and the new one.
    if (inRefresh) Refresh();
    mLeftInSuper = inHoriz;
    mTopInSuper = inVert;
    if (inRefresh) Refresh();
}

void LPane::CalcPortFrameRect(Rect& outRect) const {
    // Offsets read from a stream can be anything: summed wide, they cannot overflow.
    SInt64 left = 0;
    SInt64 top = 0;
    // The loop stops at the pane with no superview, so the topmost pane's own offsets are never
    // added and a root pane sits at 0,0.
    for (const LPane* pane = this; pane->mSuperView != nullptr; pane = pane->mSuperView) {
        left += pane->mLeftInSuper;
        top += pane->mTopInSuper;
    }
    outRect.left = ToCoordinate(left);
    outRect.top = ToCoordinate(top);
    // The width is added before clamping, so a pane at 32760 with width 40 gets right 32767.
    outRect.right = ToCoordinate(left + mFrameSize.width);
    outRect.bottom = ToCoordinate(top + mFrameSize.height);
}

void LPane::FinishCreate() {
    FinishCreateSelf();
}
