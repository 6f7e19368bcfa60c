#include "platform/powerplant/LView.h"

#include <algorithm>

LView::LView() = default;

LView::LView(const SPaneInfo& inPaneInfo) : LPane(inPaneInfo) {}

LView::LView(LStream* inStream) : LPane(inStream) {}

LView::~LView() {
    // The sub-panes go with the view: they need not leave it one by one, nor redraw.
    std::vector<LPane*> subPanes = std::move(mSubPanes);
    for (LPane* pane : subPanes)
        pane->mSuperView = nullptr;
    for (LPane* pane : subPanes)
        delete pane;
}

LPane* LView::FindPaneByID(PaneIDT inPaneID) {
    if (LPane* found = LPane::FindPaneByID(inPaneID)) return found;
    for (LPane* pane : mSubPanes) {
        if (LPane* found = pane->FindPaneByID(inPaneID)) return found;
    }
    return nullptr;
}

void LView::FinishCreate() {
    // A sub-pane's finishing may add or remove panes: finish the ones there were, once each.
    const std::vector<LPane*> subPanes = mSubPanes;
    for (LPane* pane : subPanes) {
        if (std::find(mSubPanes.begin(), mSubPanes.end(), pane) != mSubPanes.end()) {
            pane->FinishCreate();
        }
    }
    FinishCreateSelf();
}
