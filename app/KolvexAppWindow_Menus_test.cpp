/*
 * Tests the window's menu commands on a SetupTestWindow fixture through FindCommandStatus and
 * ObeyCommand. The checks cover marks, applied and pending flags, button pairs, row panes and
 * stored settings. Select chooses the panel before a command runs: 1 for link-info, 2 for setup, 3
 * for about. DrawOrderWindow overrides the five item displays to record whether all rows were
 * enabled when each item was drawn. The Help tests point KOLVEX_URL_OPENER at a small shell
 * script, or at a missing path, and read back the URL it was handed.
 */
#include "app/LinkInfoPanes.h"
#include "app/testing/SetupTestWindow.h"
#include "platform/internetconfig/InternetConfig.h"
#include "platform/internetconfig/testing/ICInstanceCount.h"
#include "platform/powerplant/TRegistrar.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>

namespace {

using Flags = std::vector<SInt32>;
namespace fs = std::filesystem;

// The five item toggles in item order, matching the positions in the flag vectors and in
// StatusRow::toggles.
constexpr CommandT kToggles[] = {CommandT(FourCC("MUSS")), CommandT(FourCC("MULS")),
                                 CommandT(FourCC("MUFR")), CommandT(FourCC("MUCR")),
                                 CommandT(FourCC("MUTB"))};
constexpr CommandT cmd_ShowAll = CommandT(FourCC("DION"));
constexpr CommandT cmd_HideAll = CommandT(FourCC("DIOF"));
constexpr CommandT cmd_Help = CommandT(FourCC("HELP"));

// The 17 panes of the five rows.
std::vector<PaneIDT> RowPanes() {
    std::vector<PaneIDT> panes;
    for (const auto& row :
         {std::span<const PaneIDT>(kSignalStrengthRow), std::span<const PaneIDT>(kLinkSpeedRow),
          std::span<const PaneIDT>(kFrameErrorRateRow),
          std::span<const PaneIDT>(kCurrentDataRateRow), std::span<const PaneIDT>(kTotalByteRow)})
        panes.insert(panes.end(), row.begin(), row.end());
    return panes;
}

// Defaulted equality lets EXPECT_EQ compare whole states. PrintTo makes failure output readable.
struct MenuState {
    Boolean enabled;
    Boolean usesMark;
    UInt16 mark;
    bool operator==(const MenuState&) const = default;
};
void PrintTo(const MenuState& s, std::ostream* out) {
    *out << "{enabled " << int(s.enabled) << ", uses mark " << int(s.usesMark) << ", mark "
         << s.mark << "}";
}

class MenuCommandTest : public SetupTestWindow {
protected:
    MenuState Status(CommandT inCommand) {
        // Every field starts at 9, so a field that FindCommandStatus leaves unwritten shows up as
        // a mismatch.
        MenuState state{9, 9, 9};
        Str255 name = {0};
        window->FindCommandStatus(inCommand, state.enabled, state.usesMark, state.mark, name);
        return state;
    }
    bool Obey(CommandT inCommand) { return window->ObeyCommand(inCommand, nullptr); }
    std::vector<bool> RowsEnabled() {
        std::vector<bool> enabled;
        for (const PaneIDT pane : RowPanes())
            enabled.push_back(Find(pane)->IsEnabled());
        return enabled;
    }
};

// kUnmarked and kEnabledNoMark hold the same values. The names only say whether a toggle or Show
// All/Hide All is meant. Help, which uses no mark, is compared with {1, 0, 0} instead.
constexpr MenuState kMarked{1, 1, 18};
constexpr MenuState kUnmarked{1, 1, 0};
constexpr MenuState kEnabledNoMark{1, 1, 0};
constexpr MenuState kDisabledNoMark{0, 1, 0};

// One table row: the five applied flags and the status each command should report for them.
struct StatusRow {
    Flags applied;
    std::array<MenuState, 5> toggles;
    MenuState showAll;
    MenuState hideAll;
};

// A toggle is marked while its flag is not 0; show all is off only when all are 1, hide all
// only when all are 0.
const StatusRow kStatusRows[] = {
    {{1, 1, 1, 1, 1},
     {kMarked, kMarked, kMarked, kMarked, kMarked},
     kDisabledNoMark,
     kEnabledNoMark},
    {{0, 0, 0, 0, 0},
     {kUnmarked, kUnmarked, kUnmarked, kUnmarked, kUnmarked},
     kEnabledNoMark,
     kDisabledNoMark},
    {{1, 0, 1, 1, 0},
     {kMarked, kUnmarked, kMarked, kMarked, kUnmarked},
     kEnabledNoMark,
     kEnabledNoMark},
    {{2, 1, 1, 1, 1},
     {kMarked, kMarked, kMarked, kMarked, kMarked},
     kEnabledNoMark,
     kEnabledNoMark},
};

TEST_F(MenuCommandTest, MenuStatesFollowTheAppliedFlags) {
    Build();
    // In the last row a flag of 2 still checks its toggle. Those flags are neither all 1 nor all
    // 0, so both Show All and Hide All stay enabled.
    for (const StatusRow& row : kStatusRows) {
        SetApplied(row.applied);
        const auto rowName = ::testing::PrintToString(row.applied);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(Status(kToggles[i]), row.toggles[i]) << rowName << " item " << i + 1;
        EXPECT_EQ(Status(cmd_ShowAll), row.showAll) << rowName;
        EXPECT_EQ(Status(cmd_HideAll), row.hideAll) << rowName;
        EXPECT_EQ(Status(cmd_Help), (MenuState{1, 0, 0})) << rowName;
    }
    // Close is the window's own: enabled by its close box, no mark used.
    const MenuState close = Status(cmd_Close);
    // Close falls through to LWindow, so its enabled state comes from the close-box attribute.
    EXPECT_EQ(close.enabled, window->HasAttribute(windAttr_CloseBox));
    EXPECT_EQ(close.usesMark, 0);
}

TEST_F(MenuCommandTest, ToggleOnTheLinkInfoPanelHidesThenRedrawsTheRow) {
    Build();
    // Keeps the filled-in down text to compare with the redraw. The assert makes sure it is more
    // than the bare caption.
    const std::string down = bed.Text("STL2");
    ASSERT_NE(down, "DOWN:");
    const int reads = bed.driver.StatusReads();

    EXPECT_TRUE(Obey(FourCC("MULS")));
    // Hiding sets both of the item's flags to 0, disables its three panes and cuts their texts
    // back to the captions.
    EXPECT_EQ(std::tie(Point_LinkSpeed, Self_Point_LinkSpeed), std::make_tuple(0, 0));
    EXPECT_FALSE(bed.Enabled("STL1") || bed.Enabled("STL2") || bed.Enabled("STL3"));
    EXPECT_EQ(bed.Text("STL2"), "DOWN:");
    EXPECT_EQ(bed.Text("STL3"), "UP:");
    EXPECT_EQ(Stored(), Stored({1, 0, 1, 1, 1}));

    EXPECT_TRUE(Obey(FourCC("MULS")));
    EXPECT_EQ(std::tie(Point_LinkSpeed, Self_Point_LinkSpeed), std::make_tuple(1, 1));
    EXPECT_TRUE(bed.Enabled("STL1") && bed.Enabled("STL2") && bed.Enabled("STL3"));
    EXPECT_EQ(bed.Text("STL2"), down);
    EXPECT_EQ(bed.driver.StatusReads(), reads); // drawn from the last status read
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 1}));
}

TEST_F(MenuCommandTest, ToggleMakesAnyOtherValueShown) {
    // Item 4 starts at 2, which the menu checks but ObeyCommand does not treat as shown, so the
    // toggle sets it to 1.
    SetApplied({1, 1, 1, 2, 1});
    Build();
    Obey(FourCC("MUCR"));
    EXPECT_EQ(std::tie(Point_CurrentDataRate, Self_Point_CurrentDataRate), std::make_tuple(1, 1));
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 1}));
}

TEST_F(MenuCommandTest, ToggleOnTheSetupPanelMovesTheButtonsAndKeepsOtherChoices) {
    Build();
    Select(2);
    Click(FourCC("OFF3")); // a choice for item 3, not applied

    // Item 1 was shown, so its off button is switched on and both of its flags go to 0. Item 3
    // keeps its off choice as pending but stays applied.
    Obey(FourCC("MUSS"));
    EXPECT_EQ(Values(kOnButtons), (Flags{0, 1, 0, 1, 1}));
    EXPECT_EQ(Values(kOffButtons), (Flags{1, 0, 1, 0, 0}));
    EXPECT_EQ(Applied(), (Flags{0, 1, 1, 1, 1}));
    EXPECT_EQ(Pending(), (Flags{0, 1, 0, 1, 1}));
    EXPECT_EQ(Stored(), Stored({0, 1, 1, 1, 1}));

    // OFF2 already chosen: the button sends nothing, the flags still follow.
    Click(FourCC("OFF2"));
    Obey(FourCC("MULS"));
    EXPECT_EQ(Find(FourCC("OFF2"))->GetValue(), 1);
    EXPECT_EQ(std::tie(Point_LinkSpeed, Self_Point_LinkSpeed), std::make_tuple(0, 0));

    // Show all drops the choice that was not applied.
    Obey(cmd_ShowAll);
    // All on buttons move to 1, and every pending flag is copied from its applied 1, item 3's
    // included.
    EXPECT_EQ(Values(kOnButtons), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Values(kOffButtons), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Applied(), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 1, 1}));

    Obey(cmd_HideAll);
    EXPECT_EQ(Values(kOffButtons), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Pending(), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored(), Stored({0, 0, 0, 0, 0}));

    // The link-info panel shows the result when it is next chosen.
    Select(1);
    // The link-info panel is built from the all-0 flags, so every one of its 17 row panes comes up
    // disabled.
    EXPECT_EQ(RowsEnabled(), std::vector<bool>(17, false));
}

TEST_F(MenuCommandTest, ToggleOnTheAboutPanelChangesOnlyFlagsAndFile) {
    Build();
    Select(3);
    LView* panel = window->GetCurrentPanel();
    const std::string version = bed.Text("UVER");
    // Item 5 goes from 1 to 0. The about panel's version text and the installed panel are left as
    // they were.
    Obey(FourCC("MUTB"));
    EXPECT_EQ(Applied(), (Flags{1, 1, 1, 1, 0}));
    EXPECT_EQ(Status(FourCC("MUTB")), kUnmarked);
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 0}));
    EXPECT_EQ(bed.Text("UVER"), version);
    EXPECT_EQ(window->GetCurrentPanel(), panel);
}

// Records, at each item's drawing, whether every row was already enabled.
class DrawOrderWindow : public KolvexAppWindow {
public:
    explicit DrawOrderWindow(LStream* inStream) : KolvexAppWindow(inStream) {}

    // The statics can be read and reset without a pointer to the window the registrar builds.
    // sRecording keeps draws made during building and polling out of sDrawn.
    static inline std::vector<std::pair<int, bool>> sDrawn;
    static inline bool sRecording = false;

    SignalLevel DriverDataChanging_SignalStrength(LPane* inPanel) override {
        Record(1, inPanel);
        return KolvexAppWindow::DriverDataChanging_SignalStrength(inPanel);
    }
    void DriverDataChanging_LinkSpeed(LPane* inPanel) override {
        Record(2, inPanel);
        KolvexAppWindow::DriverDataChanging_LinkSpeed(inPanel);
    }
    void DriverDataChanging_FrameErrorRate(LPane* inPanel) override {
        Record(3, inPanel);
        KolvexAppWindow::DriverDataChanging_FrameErrorRate(inPanel);
    }
    void DriverDataChanging_CurrentDataRate(LPane* inPanel) override {
        Record(4, inPanel);
        KolvexAppWindow::DriverDataChanging_CurrentDataRate(inPanel);
    }
    void DriverDataChanging_TotalByte(LPane* inPanel) override {
        Record(5, inPanel);
        KolvexAppWindow::DriverDataChanging_TotalByte(inPanel);
    }

private:
    // Checks every row pane on the panel handed to the draw, not only the item's own row, and
    // appends the item number with the result.
    static void Record(int inItem, LPane* inPanel) {
        if (!sRecording) return;
        bool allEnabled = true;
        for (const PaneIDT pane : RowPanes())
            allEnabled &= inPanel->FindPaneByID(pane)->IsEnabled();
        sDrawn.emplace_back(inItem, allEnabled);
    }
};

TEST_F(MenuCommandTest, HideAllThenShowAllOnTheLinkInfoPanel) {
    Build({}, [] { TRegistrar<DrawOrderWindow>::Register(); });
    ASSERT_NE(dynamic_cast<DrawOrderWindow*>(window), nullptr);

    EXPECT_TRUE(Obey(cmd_HideAll));
    EXPECT_EQ(RowsEnabled(), std::vector<bool>(17, false));
    // Hiding empties these value panes. The link speed panes are left out because hiding keeps
    // their captions.
    for (const PaneIDT blank : {kSignalTextPane, kFrameErrorRatePane, kDataRateDownPane,
                                kDataRateUpPane, kTotalByteDownPane, kTotalByteUpPane}) {
        Str255 text;
        Find(blank)->GetDescriptor(text);
        EXPECT_EQ(PascalStringView(text), "") << FourCCToString(FourCharCode(blank));
    }
    EXPECT_EQ(Applied(), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Pending(), (Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored(), Stored({0, 0, 0, 0, 0}));

    DrawOrderWindow::sDrawn.clear();
    DrawOrderWindow::sRecording = true;
    EXPECT_TRUE(Obey(cmd_ShowAll));
    DrawOrderWindow::sRecording = false;
    EXPECT_EQ(RowsEnabled(), std::vector<bool>(17, true));
    // Each item is drawn once, in item order, with all 17 panes already enabled. Enabling and
    // drawing row by row would record false for items 1 to 4.
    const std::vector<std::pair<int, bool>> everyRowFirst = {
        {1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    EXPECT_EQ(DrawOrderWindow::sDrawn, everyRowFirst);
    EXPECT_EQ(Pending(), (Flags{1, 1, 1, 1, 1}));
    EXPECT_EQ(Stored(), Stored({1, 1, 1, 1, 1}));
}

TEST_F(MenuCommandTest, CloseReturnsToTheLinkInfoPanelAndHides) {
    Build();
    // From the setup and about panels, Close sets the selector to 1. That installs the link-info
    // panel, polls once, and the window is then hidden.
    for (const SInt32 from : {2, 3}) {
        window->Show();
        Select(from);
        const int reads = bed.driver.StatusReads();
        EXPECT_TRUE(Obey(cmd_Close));
        EXPECT_EQ(bed.Value("SMPT"), 1);
        EXPECT_NE(PanelRoot(), FourCC("BUTP"));
        EXPECT_TRUE(bed.HasPane("STL2")) << "link-info panel installed";
        EXPECT_EQ(bed.driver.StatusReads(), reads + 1) << "polled at once";
        EXPECT_FALSE(window->IsVisible());
    }

    // From the link-info panel: no new panel and no extra poll; the close box does the same.
    window->Show();
    LView* panel = window->GetCurrentPanel();
    const int reads = bed.driver.StatusReads();
    // The close box gives the same result. With the link-info panel already installed, no panel is
    // built and no poll is made.
    window->ClickInGoAway();
    EXPECT_EQ(window->GetCurrentPanel(), panel);
    EXPECT_EQ(bed.driver.StatusReads(), reads);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(LWindow::GetWindowList().size(), 1u) << "hidden, not closed";
}

class HelpCommandTest : public MenuCommandTest {
protected:
    // Unsets the opener variable so later tests do not inherit it.
    void TearDown() override { unsetenv("KOLVEX_URL_OPENER"); }
};

TEST_F(HelpCommandTest, OpensTheHelpPageAsAFileURL) {
    const fs::path folder = fs::temp_directory_path() / ("kolvex-help-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path opener = folder / "opener";
    const fs::path record = folder / "url";
    // The script writes its first argument to a .tmp file and then renames it. The file therefore
    // appears only once complete, and the wait below never reads half a URL.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("KOLVEX_URL_OPENER", opener.c_str(), 1);
    Build();

    EXPECT_TRUE(Obey(cmd_Help));
    EXPECT_EQ(LiveICInstanceCount(), 0);
    // The opener can finish after Obey returns, so the test waits up to 500 × 10 ms, or 5 seconds,
    // for the file.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    const std::string url{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The opener gets the blank encoded, as a URL must carry it.
    EXPECT_EQ(url, "file://localhost/Applications/Kolvex%20Modem/Kv_HtmlHelp/index.htm");
    fs::remove_all(folder);
}

TEST_F(HelpCommandTest, WithoutAnOpenerNothingHappens) {
    // With a path that does not exist, Help still reports the command as handled, keeps the panel
    // and leaves no live instance.
    setenv("KOLVEX_URL_OPENER", "/nonexistent/opener", 1);
    Build();
    LView* panel = window->GetCurrentPanel();
    EXPECT_TRUE(Obey(cmd_Help));
    EXPECT_EQ(window->GetCurrentPanel(), panel);
    EXPECT_EQ(LiveICInstanceCount(), 0);
}

} // namespace
