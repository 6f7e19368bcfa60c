#pragma once
// For the tests of the setup panel, the menu commands and the About panel: the main window
// built from the resources (or a variant) over a fresh preferences folder, with short ways to
// choose a panel, send a control's message, click a button and read the pairs and flags.

#include "app/testing/AppTestBed.h"
#include "app/testing/PreferencesFileTestSupport.h"
#include "platform/powerplant/LControl.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

class SetupTestWindow : public ::testing::Test {
protected:
    static constexpr std::array<PaneIDT, 5> kOnButtons = {
        FourCC("ONB1"), FourCC("ONB2"), FourCC("ONB3"), FourCC("ONB4"), FourCC("ONB5")};
    static constexpr std::array<PaneIDT, 5> kOffButtons = {
        FourCC("OFF1"), FourCC("OFF2"), FourCC("OFF3"), FourCC("OFF4"), FourCC("OFF5")};

    // The applied flags take inFlags before the window is built (as if read from the file).
    void Build(const apptest::AppResourceOptions& inOptions = {},
               void (*inRegisterWindowClass)() = nullptr) {
        bed.UseResources(inOptions);
        window = &bed.BuildWindow(inRegisterWindowClass);
    }

    void Select(SInt32 inPanel) { bed.Pane("SMPT").SetValue(inPanel); }
    PaneIDT PanelRoot() const { return window->GetCurrentPanel()->GetPaneID(); }

    LPane* Find(PaneIDT inPaneID) const { return window->FindPaneByID(inPaneID); }
    // A control's value message, as its broadcaster sends it.
    void Send(PaneIDT inMessage, SInt32 inValue) { window->ListenToMessage(inMessage, &inValue); }
    // A click on a button of the setup panel, as the user makes it.
    void Click(PaneIDT inButton) {
        dynamic_cast<LControl&>(*Find(inButton)).SimulateHotSpotClick(1);
    }

    std::vector<SInt32> Values(const std::array<PaneIDT, 5>& inButtons) const {
        std::vector<SInt32> values;
        for (const PaneIDT button : inButtons)
            values.push_back(Find(button)->GetValue());
        return values;
    }
    static std::vector<SInt32> Applied() { return preftest::Values(preftest::AppliedFlags()); }
    static std::vector<SInt32> Pending() { return preftest::Values(preftest::PendingFlags()); }
    static void SetApplied(const std::vector<SInt32>& inValues) {
        preftest::SetFlags(preftest::AppliedFlags(), inValues);
    }
    static void SetPending(const std::vector<SInt32>& inValues) {
        preftest::SetFlags(preftest::PendingFlags(), inValues);
    }
    // The five flags as stored in the preferences file; nothing stored for an unwritten item.
    static std::vector<std::optional<SInt32>> Stored() { return preftest::StoredFlags(); }
    static std::vector<std::optional<SInt32>> Stored(const std::vector<SInt32>& inValues) {
        return preftest::Stored(inValues);
    }
    static std::vector<std::optional<SInt32>> NothingStored() {
        return std::vector<std::optional<SInt32>>(5);
    }

    apptest::AppTestBed bed;
    KolvexAppWindow* window = nullptr;
};
