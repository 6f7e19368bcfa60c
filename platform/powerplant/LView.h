#pragma once
// A pane that holds other panes, in order. Deleting a view deletes its sub-panes.

#include "platform/powerplant/LPane.h"

#include <vector>

class LView : public LPane {
public:
    static constexpr ClassIDT class_ID = FourCC("view");

    LView();
    explicit LView(const SPaneInfo& inPaneInfo);
    // Reads SPaneInfo; nothing more.
    explicit LView(LStream* inStream);
    ~LView() override;

    LPane* FindPaneByID(PaneIDT inPaneID) override;
    const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }

    // The sub-panes' FinishCreate first, in their order, then this view's FinishCreateSelf.
    void FinishCreate() override;

private:
    friend class LPane;

    std::vector<LPane*> mSubPanes;
};
