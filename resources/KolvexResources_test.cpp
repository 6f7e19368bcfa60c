// The resource file read back through the framework, as the application reads it.
#include "resources/KolvexResources.h"

#include "platform/carbon/testing/WholePicture.h"
#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LMenuBar.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/LWindow.h"
#include "platform/powerplant/PPobFormat.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "platform/powerplant/UModalAlerts.h"
#include "platform/powerplant/UReanimator.h"
#include "tools/resourcebuilder/PngImage.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace kolvexres {
namespace {

// Registered under the application window's class ID, which the application registers itself.
class StandInWindow : public LWindow {
public:
    // The matching class_ID lets TRegistrar register this class under the window's class ID.
    // ReadObjects can then create the window without the application's own class.
    static constexpr ClassIDT class_ID = kMainWindowClassID;
    using LWindow::LWindow;
};

// Packs up to the first four characters big-endian, with the first character in the highest byte.
// For example, "AB" gives 0x4142, and characters past the fourth are dropped.
FourCharCode Code(std::string_view inCode) {
    FourCharCode code = 0;
    for (const char c : inCode.substr(0, 4))
        code = (code << 8) | UInt8(c);
    return code;
}

// Checks with dynamic_cast against the class the ID names. An ID not listed here always fails.
bool IsOfClass(LPane* inPane, ClassIDT inClassID) {
    switch (inClassID) {
    case LStaticText::class_ID:
        return dynamic_cast<LStaticText*>(inPane) != nullptr;
    case LProgressBar::class_ID:
        return dynamic_cast<LProgressBar*>(inPane) != nullptr;
    case LBevelButton::class_ID:
        return dynamic_cast<LBevelButton*>(inPane) != nullptr;
    case LTabsControl::class_ID:
        return dynamic_cast<LTabsControl*>(inPane) != nullptr;
    case LView::class_ID:
        // A control view is also an LView, so it is excluded; otherwise a view-based control would
        // pass as a plain view.
        return dynamic_cast<LView*>(inPane) != nullptr && !dynamic_cast<LControlView*>(inPane);
    default:
        return false;
    }
}

// Reads the pane's descriptor into a Pascal string and copies it into a std::string.
std::string Text(const LPane& inPane) {
    Str255 text;
    return std::string(PascalStringView(inPane.GetDescriptor(text)));
}

class KolvexResourcesTest : public ::testing::Test {
protected:
    // Classes must be registered before any read, because ReadObjects can only create objects
    // whose class IDs are registered.
    void SetUp() override {
        UControlRegistry::RegisterClasses();
        TRegistrar<LView>::Register();
        TRegistrar<StandInWindow>::Register();
    }

    // Each test writes a fresh file and opens it, so the resource reads that follow find its
    // resources.
    void Write(const ApplicationResourceOptions& inOptions = {}) {
        WriteApplicationResources(mFile.Path(), inOptions);
        mFile.OpenForReading();
    }

    // The top object of 'PPob' inID, built as the application builds it.
    template <class T> std::unique_ptr<T> Build(ResIDT inID) {
        // Takes ownership of whatever ReadObjects returns. When it is not a T, it is deleted here
        // and null is returned, so a wrong top class shows up as a failed ASSERT_NE in the caller.
        LAttachable* top = UReanimator::ReadObjects(kPPobResType, inID);
        auto* object = dynamic_cast<T*>(top);
        if (object == nullptr) delete top;
        return std::unique_ptr<T>(object);
    }

    TempResourceFile mFile;
};

struct PaneRow {
    ResIDT resource;
    FourCharCode paneID;
    ClassIDT classID;
};

constexpr ClassIDT kText = LStaticText::class_ID;
constexpr ClassIDT kButton = LBevelButton::class_ID;

// These are the panes each resource must contain, with the class each must be built as, grouped by
// resource.
const PaneRow kPaneRows[] = {
    // The window: the selector and the host.
    {kMainWindowID, FourCC("SMPT"), LTabsControl::class_ID},
    {kMainWindowID, FourCC("PHST"), LView::class_ID},
    // Link info: every row's captions and values; the signal bar.
    {kLinkInfoPanelID, FourCC("UTID"), kText},
    {kLinkInfoPanelID, FourCC("LIST"), kText},
    {kLinkInfoPanelID, FourCC("STL1"), kText},
    {kLinkInfoPanelID, FourCC("STL2"), kText},
    {kLinkInfoPanelID, FourCC("STL3"), kText},
    {kLinkInfoPanelID, FourCC("STF1"), kText},
    {kLinkInfoPanelID, FourCC("STF2"), kText},
    {kLinkInfoPanelID, FourCC("STS1"), kText},
    {kLinkInfoPanelID, FourCC("STS2"), kText},
    {kLinkInfoPanelID, FourCC("STS3"), LProgressBar::class_ID},
    {kLinkInfoPanelID, FourCC("CDR1"), kText},
    {kLinkInfoPanelID, FourCC("CDR2"), kText},
    {kLinkInfoPanelID, FourCC("CDR3"), kText},
    {kLinkInfoPanelID, FourCC("CDR4"), kText},
    {kLinkInfoPanelID, FourCC("CDR5"), kText},
    {kLinkInfoPanelID, FourCC("TOB1"), kText},
    {kLinkInfoPanelID, FourCC("TOB2"), kText},
    {kLinkInfoPanelID, FourCC("TOB3"), kText},
    {kLinkInfoPanelID, FourCC("TOB4"), kText},
    // Setup: the root that marks the panel, the ON/OFF pairs, Apply and Reset.
    {kSetupPanelID, FourCC("BUTP"), LView::class_ID},
    {kSetupPanelID, FourCC("ONB1"), kButton},
    {kSetupPanelID, FourCC("ONB2"), kButton},
    {kSetupPanelID, FourCC("ONB3"), kButton},
    {kSetupPanelID, FourCC("ONB4"), kButton},
    {kSetupPanelID, FourCC("ONB5"), kButton},
    {kSetupPanelID, FourCC("OFF1"), kButton},
    {kSetupPanelID, FourCC("OFF2"), kButton},
    {kSetupPanelID, FourCC("OFF3"), kButton},
    {kSetupPanelID, FourCC("OFF4"), kButton},
    {kSetupPanelID, FourCC("OFF5"), kButton},
    {kSetupPanelID, FourCC("APPL"), kButton},
    {kSetupPanelID, FourCC("RESE"), kButton},
    // About: the six values.
    {kAboutPanelID, FourCC("UVER"), kText},
    {kAboutPanelID, FourCC("UDAT"), kText},
    {kAboutPanelID, FourCC("HVER"), kText},
    {kAboutPanelID, FourCC("HDAT"), kText},
    {kAboutPanelID, FourCC("SDAT"), kText},
    {kAboutPanelID, FourCC("SVER"), kText},
};

TEST_F(KolvexResourcesTest, EveryPaneExistsWithItsClass) {
    Write();
    // A window is an LView as well, so one Build call serves all four resources; FindPaneByID then
    // searches nested panes too.
    for (const ResIDT resource : {kMainWindowID, kLinkInfoPanelID, kSetupPanelID, kAboutPanelID}) {
        auto top = Build<LView>(resource);
        ASSERT_NE(top, nullptr) << resource;
        for (const PaneRow& row : kPaneRows) {
            if (row.resource != resource) continue;
            // The message names the resource and the pane, for example "2102 OFF3".
            const std::string where = std::to_string(resource) + " " + FourCCToString(row.paneID);
            LPane* pane = top->FindPaneByID(PaneIDT(row.paneID));
            ASSERT_NE(pane, nullptr) << where;
            EXPECT_TRUE(IsOfClass(pane, row.classID)) << where;
        }
    }
}

TEST_F(KolvexResourcesTest, ControlsStartAsTheWindowExpects) {
    Write();
    auto window = Build<LWindow>(kMainWindowID);
    ASSERT_NE(window, nullptr);
    auto* selector = dynamic_cast<LTabsControl*>(window->FindPaneByID(PaneIDT(FourCC("SMPT"))));
    ASSERT_NE(selector, nullptr);
    // The selector starts on the first panel and broadcasts its own pane ID.
    EXPECT_EQ(selector->GetValue(), 1);
    EXPECT_EQ(selector->GetControl()->GetValueMessage(), MessageT(FourCC("SMPT")));
    EXPECT_EQ(selector->GetTabTitles(), (std::vector<std::string>{"Link Info", "Setup", "About"}));

    auto links = Build<LView>(kLinkInfoPanelID);
    auto* bar = dynamic_cast<LProgressBar*>(links->FindPaneByID(PaneIDT(FourCC("STS3"))));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMinValue(), 0);
    // The signal bar's range is 0 to 100.
    EXPECT_EQ(bar->GetMaxValue(), 100);

    // Each button broadcasts its own pane ID; the pairs start at 0 so that setting one from
    // the flags always reports the change, and a second click does not turn it off.
    auto setup = Build<LView>(kSetupPanelID);
    for (const char* code : {"ONB1", "ONB2", "ONB3", "ONB4", "ONB5", "OFF1", "OFF2", "OFF3", "OFF4",
                             "OFF5", "APPL", "RESE"}) {
        const PaneIDT paneID = PaneIDT(Code(code));
        auto* button = dynamic_cast<LBevelButton*>(setup->FindPaneByID(paneID));
        ASSERT_NE(button, nullptr) << code;
        EXPECT_EQ(button->GetValueMessage(), MessageT(paneID)) << code;
        EXPECT_EQ(button->GetValue(), 0) << code;
        // Both ONB and OFF start with 'O' and must be sticky; APPL and RESE do not, so they must
        // be push buttons.
        const bool pair = code[0] == 'O';
        EXPECT_EQ(button->GetBehavior(), pair ? kControlBehaviorSticky : kControlBehaviorPushbutton)
            << code;
    }
}

TEST_F(KolvexResourcesTest, WindowIsTitledClosableAndShownOnCreation) {
    Write();
    // Building as StandInWindow succeeds only if the top object was created under
    // kMainWindowClassID.
    auto window = Build<StandInWindow>(kMainWindowID);
    ASSERT_NE(window, nullptr) << "the top object is not of class "
                               << FourCCToString(kMainWindowClassID);
    EXPECT_EQ(window->GetTitle(), "Kolvex_Modem UTL");
    EXPECT_TRUE(window->HasAttribute(windAttr_CloseBox));
    EXPECT_TRUE(window->HasAttribute(windAttr_ShowNew));
}

// Panels fill the host exactly; within a panel no two panes overlap and none reaches out of it,
// so every text stays readable on the terminal.
TEST_F(KolvexResourcesTest, PanelsFitTheHostWithoutOverlaps) {
    Write();
    auto window = Build<LWindow>(kMainWindowID);
    SDimension16 host;
    // The host's size is the target every panel must match.
    window->FindPaneByID(PaneIDT(FourCC("PHST")))->GetFrameSize(host);
    SDimension16 frame;
    window->GetFrameSize(frame);
    // The limits assume 8 pixels per column and 16 per row. They leave two columns and four rows
    // of the terminal free: 78 × 8 = 624 and 20 × 16 = 320.
    EXPECT_LE(frame.width, 78 * 8) << "wider than an 80-column terminal";
    EXPECT_LE(frame.height, 20 * 16) << "taller than a 24-row terminal";

    for (const ResIDT resource : {kLinkInfoPanelID, kSetupPanelID, kAboutPanelID}) {
        auto panel = Build<LView>(resource);
        SDimension16 size;
        panel->GetFrameSize(size);
        EXPECT_EQ(size.width, host.width) << resource;
        EXPECT_EQ(size.height, host.height) << resource;
        std::vector<Rect> frames;
        // Only the panel's direct subpanes are checked, each within the panel's own size.
        for (LPane* pane : panel->GetSubPanes()) {
            Rect r;
            pane->CalcPortFrameRect(r);
            const std::string where =
                std::to_string(resource) + " " +
                (pane->GetPaneID() == 0 ? "caption" : FourCCToString(UInt32(pane->GetPaneID()))) +
                " \"" + Text(*pane) + "\"";
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= size.width &&
                        r.bottom <= size.height)
                << where;
            // Text needs 8 pixels per character. For example, the 5-character "Apply" needs at
            // least 40 pixels, and its 8-cell button gives 64.
            EXPECT_LE(SInt16(Text(*pane).size() * 8), r.right - r.left) << where << " is cut";
            // Each frame is compared with every earlier one, so every pair is checked once.
            // Touching edges count as apart: a pane ending at x 100 and one starting at 100 pass.
            for (const Rect& other : frames) {
                const bool apart = r.right <= other.left || other.right <= r.left ||
                                   r.bottom <= other.top || other.bottom <= r.top;
                EXPECT_TRUE(apart) << where << " overlaps another pane";
            }
            frames.push_back(r);
        }
    }
}

// Several options are changed at once, and each is checked alongside a neighbour that must stay as
// it was.
TEST_F(KolvexResourcesTest, VariantsChangeOnlyWhatTheyName) {
    ApplicationResourceOptions options;
    options.mainWindow.withSelector = false;
    options.mainWindow.showOnCreation = false;
    options.mainWindow.selectorValue = 3;
    options.setupPanel.omittedPane = PaneIDT(FourCC("OFF3"));
    options.linkInfoPanel.replacedPane = PaneIDT(FourCC("STS3"));
    options.linkInfoPanel.replacementClass = LStaticText::class_ID;
    options.aboutPanel.replacedPane = PaneIDT(FourCC("SVER"));
    options.aboutPanel.replacementClass = LBevelButton::class_ID;
    Write(options);

    auto window = Build<LWindow>(kMainWindowID);
    // Without the selector, the host must still be written.
    EXPECT_EQ(window->FindPaneByID(PaneIDT(FourCC("SMPT"))), nullptr);
    EXPECT_NE(window->FindPaneByID(PaneIDT(FourCC("PHST"))), nullptr);
    EXPECT_FALSE(window->HasAttribute(windAttr_ShowNew));

    auto setup = Build<LView>(kSetupPanelID);
    EXPECT_EQ(setup->FindPaneByID(PaneIDT(FourCC("OFF3"))), nullptr);
    EXPECT_NE(setup->FindPaneByID(PaneIDT(FourCC("ONB3"))), nullptr);

    auto links = Build<LView>(kLinkInfoPanelID);
    EXPECT_TRUE(IsOfClass(links->FindPaneByID(PaneIDT(FourCC("STS3"))), LStaticText::class_ID));
    // STS2 keeps its class, so the replacement reaches only the named pane.
    EXPECT_TRUE(IsOfClass(links->FindPaneByID(PaneIDT(FourCC("STS2"))), LStaticText::class_ID));

    auto about = Build<LView>(kAboutPanelID);
    EXPECT_TRUE(IsOfClass(about->FindPaneByID(PaneIDT(FourCC("SVER"))), LBevelButton::class_ID));

    // The host and the selector value can only be checked on another window, so a second file is
    // written with default options apart from these two.
    options = {};
    options.mainWindow.withHost = false;
    options.mainWindow.selectorValue = 2;
    TempResourceFile other;
    WriteApplicationResources(other.Path(), options);
    other.OpenForReading();
    // Built after the second file is opened for reading, so the expectations are that file's: no
    // host and selector value 2.
    window = Build<LWindow>(kMainWindowID);
    EXPECT_EQ(window->FindPaneByID(PaneIDT(FourCC("PHST"))), nullptr);
    EXPECT_EQ(window->FindPaneByID(PaneIDT(FourCC("SMPT")))->GetValue(), 2);
}

TEST_F(KolvexResourcesTest, MenusHoldEveryCommandWithDistinctKeys) {
    Write();
    const LMenuBar menuBar(kMenuBarID);
    for (const CommandT command :
         {cmd_About, cmd_Close, cmd_Quit, cmd_Undo, CommandT(FourCC("MUSS")),
          CommandT(FourCC("MULS")), CommandT(FourCC("MUFR")), CommandT(FourCC("MUCR")),
          CommandT(FourCC("MUTB")), CommandT(FourCC("DION")), CommandT(FourCC("DIOF")),
          CommandT(FourCC("HELP"))}) {
        // FindMenuItem fills in the index, which this test does not use.
        int index = -1;
        EXPECT_NE(menuBar.FindMenuItem(command, index), nullptr) << FourCCToString(UInt32(command));
    }
    // A key that two items share reaches only the first; the terminal keeps Ctrl+C, H, I, J,
    // M and Z for itself.
    std::set<char> keys;
    for (const auto& menu : menuBar.GetMenus()) {
        for (const LMenu::Item& item : menu->GetItems()) {
            // A key equivalent of 0 means the item has no key.
            if (item.keyEquivalent == 0) continue;
            // insert reports false when the key was already taken, which marks a duplicate.
            EXPECT_TRUE(keys.insert(item.keyEquivalent).second) << item.text;
            // Any match in "CHIJMZ" means the item uses a key the terminal keeps.
            EXPECT_EQ(std::string("CHIJMZ").find(item.keyEquivalent), std::string::npos)
                << item.text;
        }
    }
}

TEST_F(KolvexResourcesTest, StringListsAlertAndPicturesAreThere) {
    Write();
    Str255 item;
    // String list items are numbered from 1.
    GetIndString(item, kVersionStringsID, 1);
    EXPECT_EQ(PascalStringView(item), kApplicationVersion);
    // The date items are read as decimal numbers.
    for (short index = 1; index <= 3; ++index) {
        GetIndString(item, kDateStringsID, index);
        const std::string text(PascalStringView(item));
        EXPECT_FALSE(text.empty()) << index;
        EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    }
    GetIndString(item, kUndoStringsID, 1);
    EXPECT_FALSE(PascalStringView(item).empty());

    // The alert must load and have a title for its button.
    EXPECT_FALSE(UModalAlerts::LoadAlert(kAboutAlertID).buttonTitle.empty());
}

// Every picture is a whole 128 by 128 picture: an image holds its source's colours, its mask
// the source's alpha as grey (black opaque); and no two images are alike.
TEST_F(KolvexResourcesTest, EachBadgePairIsItsSourceImageAndAlpha) {
    Write();
    std::set<std::vector<UInt32>> images;
    // The IDs run 129, 131, … 139, because kLastPictureID is 140 and 141 ends the loop. That gives
    // six image IDs, each with its mask at the next ID.
    for (ResIDT id = kNoModemPictureID; id <= kLastPictureID; id += 2) {
        const PngImage source = ReadPngImage(BadgeSourcePath(id));
        for (const bool mask : {false, true}) {
            Handle picture = Get1Resource(FourCC("PICT"), ResIDT(id + (mask ? 1 : 0)));
            ASSERT_NE(picture, nullptr) << id << (mask ? " mask" : "");
            const auto decoded = ReadWholePicture(std::span<const UInt8>(
                reinterpret_cast<const UInt8*>(*picture), std::size_t(GetHandleSize(picture))));
            ASSERT_TRUE(decoded) << id << (mask ? " mask" : "");
            EXPECT_EQ(decoded->PictureFrame().bottom - decoded->PictureFrame().top, kBadgeSize)
                << id;
            EXPECT_EQ(decoded->PictureFrame().right - decoded->PictureFrame().left, kBadgeSize)
                << id;
            // Exactly one pixel map is expected in each picture.
            ASSERT_EQ(decoded->Maps().size(), 1u) << id;
            std::vector<UInt32> expected;
            for (std::size_t i = 0; i < source.rgba.size(); i += 4) {
                const UInt8* p = &source.rgba[i];
                // Mask grey is 255 minus alpha, so an opaque pixel (alpha 255) gives 0, black, and
                // a transparent one gives 255, white.
                const UInt32 grey = 255u - p[3];
                // Pixels are packed as 0x00RRGGBB: red 0x12, green 0x34, blue 0x56 gives 0x123456,
                // and a mask repeats its grey in all three bytes.
                expected.push_back(mask ? (grey << 16) | (grey << 8) | grey
                                        : (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | p[2]);
            }
            EXPECT_EQ(decoded->Maps()[0].pixels, expected) << id << (mask ? " mask" : "");
            if (!mask) {
                // Only images are collected, and insert failing means two pictures share identical
                // pixels.
                EXPECT_TRUE(images.insert(expected).second) << id;
            }
        }
    }
}

} // namespace
} // namespace kolvexres
