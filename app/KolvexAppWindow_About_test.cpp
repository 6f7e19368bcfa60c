/*
 * Drives AboutPanelDataSetup on a test window built with the test bed's modem and reads back the
 * six About texts in kPanes order. That order is application version and date, then modem version,
 * modem date, driver date and driver version. MarkAll first writes "kept" into every pane, so any
 * pane the code leaves alone reads back as "kept". The field test restores the saved status before
 * each row, changes one field and checks which panes are written. The C locale fixes the
 * short-date form.
 */
#include "app/testing/SetupTestWindow.h"
#include "driverlink/AboutNoCardDisplay.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kKept = "kept";

class AboutPanelTest : public SetupTestWindow {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
    void TearDown() override { unsetenv("LC_ALL"); }

    // Builds the window with the modem of the test bed and shows the About panel.
    void ShowAbout() {
        Build();
        // The test bed's modem must have been found; otherwise AboutNoCardDisplay would make the
        // panel skip the driver and modem texts.
        ASSERT_EQ(AboutNoCardDisplay, 0);
        Select(3);
    }
    void MarkAll() {
        for (const PaneIDT pane : kPanes)
            Find(pane)->SetDescriptor(LStr255(kKept));
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const PaneIDT pane : kPanes) {
            Str255 text;
            Find(pane)->GetDescriptor(text);
            texts.emplace_back(PascalStringView(text));
        }
        return texts;
    }
    KolvexUserClientApp& Status() { return window->GetUserClient(); }

    static constexpr PaneIDT kPanes[] = {FourCC("UVER"), FourCC("UDAT"), FourCC("HVER"),
                                         FourCC("HDAT"), FourCC("SDAT"), FourCC("SVER")};
};

using Texts = std::vector<std::string>;

TEST_F(AboutPanelTest, ChoosingItFillsAllSixFromTheLastRead) {
    ShowAbout();
    // The modem's date 26-12-01 and version 2.3; the driver's 1.2.0 of 2026-11-30.
    EXPECT_EQ(Shown(), (Texts{"1.0.0", "12/15/26", "2.3", "12/01/26", "11/30/26", "1.2.0"}));
}

TEST_F(AboutPanelTest, WithoutAModemOnlyTheApplicationsTextsAreWritten) {
    ShowAbout();
    MarkAll();
    // With AboutNoCardDisplay set, only the two application panes are rewritten.
    AboutNoCardDisplay = 1;
    window->AboutPanelDataSetup(window->GetCurrentPanel());
    EXPECT_EQ(Shown(), (Texts{"1.0.0", "12/15/26", kKept, kKept, kKept, kKept}));
}

struct FieldRow {
    const char* rule;
    void (*change)(KolvexUserClientApp&);
    Texts texts;
};

// Clearing modemDateVersion[0] fails the two-byte check, so neither modem pane is written.
// Clearing driverDate[1] skips only the driver date, because the driver version is written
// regardless.
const FieldRow kFieldRows[] = {
    {"no modem date: its version and date stay",
     [](KolvexUserClientApp& s) { s.modemDateVersion[0] = 0; },
     {"1.0.0", "12/15/26", kKept, kKept, "11/30/26", "1.2.0"}},
    {"no driver date: its version is still written",
     [](KolvexUserClientApp& s) { s.driverDate[1] = 0; },
     {"1.0.0", "12/15/26", "2.3", "12/01/26", kKept, "1.2.0"}},
    {"modem years are of this century",
     [](KolvexUserClientApp& s) {
         // '9' '9' replace the year digits "26", giving 2099, which shows as 99.
         s.modemDateVersion[0] = '9';
         s.modemDateVersion[1] = '9';
     },
     {"1.0.0", "12/15/26", "2.3", "12/01/99", "11/30/26", "1.2.0"}},
    {"a driver version of 12 characters shows whole",
     [](KolvexUserClientApp& s) { std::memcpy(s.driverVersion, "123456789012", 12); },
     {"1.0.0", "12/15/26", "2.3", "12/01/26", "11/30/26", "123456789012"}},
    {"an empty driver version empties its pane",
     [](KolvexUserClientApp& s) { s.driverVersion[0] = 0; },
     {"1.0.0", "12/15/26", "2.3", "12/01/26", "11/30/26", ""}},
    {"driver date bytes 8-15 are not read",
     [](KolvexUserClientApp& s) { std::memcpy(s.driverDate + 8, "99999999", 8); },
     {"1.0.0", "12/15/26", "2.3", "12/01/26", "11/30/26", "1.2.0"}},
};

TEST_F(AboutPanelTest, FieldsDecideWhichPanesAreWritten) {
    ShowAbout();
    // A copy of the status as the build left it, assigned back before each row so that the rows'
    // changes do not add up.
    const KolvexUserClientApp saved = Status();
    for (const FieldRow& row : kFieldRows) {
        Status() = saved;
        row.change(Status());
        MarkAll();
        // The current panel is passed as inPanel, so the same panel supplies both the driver and
        // modem panes and the application panes.
        window->AboutPanelDataSetup(window->GetCurrentPanel());
        EXPECT_EQ(Shown(), row.texts) << row.rule;
    }
}

} // namespace
