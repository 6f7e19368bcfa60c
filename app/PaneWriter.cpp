/*
 * Looks up panes by ID in the panel, skipping any it lacks, and sets text on a pane as a
 * Pascal-string descriptor.
 */
#include "app/PaneWriter.h"

#include "platform/powerplant/LString.h"

void PaneWriter::Enable(std::span<const PaneIDT> inPaneIDs) const {
    for (PaneIDT paneID : inPaneIDs) {
        if (LPane* pane = FindPane(paneID)) pane->Enable();
    }
}

void PaneWriter::Disable(std::span<const PaneIDT> inPaneIDs) const {
    for (PaneIDT paneID : inPaneIDs) {
        if (LPane* pane = FindPane(paneID)) pane->Disable();
    }
}

LPane* PaneWriter::FindPane(PaneIDT inPaneID) const {
    return mPanel != nullptr ? mPanel->FindPaneByID(inPaneID) : nullptr;
}

void PaneWriter::SetDescriptor(LPane& ioPane, std::string_view inText) {
    LStr255 text;
    // Assign takes a pointer and a length, so the view need not end in a zero.
    text.Assign(inText.data(), inText.size());
    ioPane.SetDescriptor(text);
}
