#pragma once
// Writes into the panes of one panel by pane ID. A pane that the panel lacks, or that is not
// of the class asked for, is passed over without a word, and so is every pane when there is
// no panel: each display runs on whatever panel is installed and writes only what it holds.

#include "platform/powerplant/LPane.h"

#include <span>
#include <string_view>

class PaneWriter {
public:
    // inPanel may be null.
    explicit PaneWriter(LPane* inPanel) : mPanel(inPanel) {}

    // The pane inPaneID in the panel (the panel itself, then its sub-panes depth first) when
    // it is a PaneClass; otherwise nullptr.
    template <class PaneClass = LPane> PaneClass* Find(PaneIDT inPaneID) const {
        return dynamic_cast<PaneClass*>(FindPane(inPaneID));
    }

    template <class PaneClass = LPane>
    void SetText(PaneIDT inPaneID, std::string_view inText) const {
        if (PaneClass* pane = Find<PaneClass>(inPaneID)) SetDescriptor(*pane, inText);
    }

    template <class PaneClass = LPane> void SetValue(PaneIDT inPaneID, SInt32 inValue) const {
        if (PaneClass* pane = Find<PaneClass>(inPaneID)) pane->SetValue(inValue);
    }

    // Each pane of the list that the panel holds, whatever its class, in the list's order.
    void Enable(std::span<const PaneIDT> inPaneIDs) const;
    void Disable(std::span<const PaneIDT> inPaneIDs) const;

private:
    LPane* FindPane(PaneIDT inPaneID) const;
    static void SetDescriptor(LPane& ioPane, std::string_view inText);

    LPane* mPanel;
};
