#pragma once
// For the display tests: the main window built from the resources (or a variant of the
// link-info panel) with a modem there, and short ways to reach its panes and status fields.
// The display operations are called directly, without a poll in between.

#include "app/DisplayItemTable.h"
#include "app/LinkInfoPanes.h"
#include "app/testing/AppTestBed.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// What a test can see of a pane.
struct PaneState {
    std::string text;
    SInt32 value = 0;
    bool enabled = true;
    bool operator==(const PaneState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PaneState& inState) {
    return out << "{\"" << inState.text << "\", " << inState.value << ", "
               << (inState.enabled ? "enabled" : "disabled") << "}";
}

inline std::string PaneName(PaneIDT inPaneID) {
    return FourCCToString(FourCharCode(inPaneID));
}

class DisplayTestWindow : public ::testing::Test {
protected:
    // A link-info panel without inOmitted, or with inReplaced of the class inReplacement.
    void Build(PaneIDT inOmitted = 0, PaneIDT inReplaced = 0,
               ClassIDT inReplacement = FourCC("view")) {
        apptest::AppResourceOptions options;
        options.variant.linkInfoPanel = {inOmitted, inReplaced, inReplacement};
        bed.UseResources(options);
        window = &bed.BuildWindow();
    }

    LView* Panel() const { return window->GetCurrentPanel(); }
    KolvexUserClientApp& Status() const { return window->GetUserClient(); }

    LPane& Pane(PaneIDT inPaneID) const {
        LPane* pane = window->FindPaneByID(inPaneID);
        if (pane == nullptr) throw std::runtime_error("no pane " + PaneName(inPaneID));
        return *pane;
    }
    bool Has(PaneIDT inPaneID) const { return window->FindPaneByID(inPaneID) != nullptr; }
    std::string Text(PaneIDT inPaneID) const {
        Str255 text;
        return std::string(PascalStringView(Pane(inPaneID).GetDescriptor(text)));
    }
    SInt32 Value(PaneIDT inPaneID) const { return Pane(inPaneID).GetValue(); }
    bool Enabled(PaneIDT inPaneID) const { return Pane(inPaneID).IsEnabled(); }
    PaneState State(PaneIDT inPaneID) const {
        return {Text(inPaneID), Value(inPaneID), Enabled(inPaneID)};
    }
    std::vector<PaneState> States(const std::vector<PaneIDT>& inPaneIDs) const {
        std::vector<PaneState> states;
        for (PaneIDT paneID : inPaneIDs)
            states.push_back(State(paneID));
        return states;
    }
    // Gives a pane a text that the display is expected to replace or to leave alone.
    void Put(PaneIDT inPaneID, const char* inText) const {
        Pane(inPaneID).SetDescriptor(LStr255(inText));
    }

    apptest::AppTestBed bed;
    KolvexAppWindow* window = nullptr;
};

// The applied flag of a display item, for tables over the items.
inline SInt32& AppliedFlag(DisplayItem inItem) {
    return *kDisplayItems[std::size_t(inItem) - 1].appliedFlag;
}

inline void SetAllAppliedFlags(SInt32 inValue) {
    for (const DisplayItemEntry& entry : kDisplayItems)
        *entry.appliedFlag = inValue;
}

// The 17 panes of the five rows, and the 8 of them that carry texts (the bar carries the ninth
// value).
inline const std::vector<PaneIDT> kAllRowPanes = {
    kSignalCaptionPane,       kSignalTextPane,        kSignalBarPane,
    kLinkSpeedCaptionPane,    kLinkSpeedDownPane,     kLinkSpeedUpPane,
    kFrameErrorCaptionPane,   kFrameErrorRatePane,    kDataRateCaptionPane,
    kDataRateDownCaptionPane, kDataRateUpCaptionPane, kDataRateDownPane,
    kDataRateUpPane,          kTotalByteCaptionPane,  kTotalByteDownCaptionPane,
    kTotalByteDownPane,       kTotalByteUpPane};
inline const std::vector<PaneIDT> kValueTextPanes = {
    kSignalTextPane,   kLinkSpeedDownPane, kLinkSpeedUpPane,   kFrameErrorRatePane,
    kDataRateDownPane, kDataRateUpPane,    kTotalByteDownPane, kTotalByteUpPane};
