/*
 * Checks which screen MakeScreenFromEnvironment builds from KOLVEX_SCREEN, DISPLAY and standard
 * input, and what it writes to standard error. One Xvfb server is shared by every row. Each test's
 * constructor points standard input at /dev/null and saves DISPLAY. Each row then sets both
 * variables, and the destructor puts standard input and DISPLAY back.
 */
#include "platform/windowserver/Screen.h"

#include "platform/windowserver/X11Screen.h"
#include "platform/windowserver/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Made { X11, None };

struct ChoiceRow {
    const char* name;
    const char* screen;  // KOLVEX_SCREEN; nullptr: unset
    const char* display; // DISPLAY; nullptr: unset, "xvfb": the test's server
    Made made;
    const char* error; // what standard error says
};

// Standard input is /dev/null here, so the terminal is never a choice.
class ScreenChoiceTest : public testing::TestWithParam<ChoiceRow> {
protected:
    // The server is built once, before any row runs, because rows naming "xvfb" read its display
    // name.
    static void SetUpTestSuite() { sServer = new XvfbServer(); }
    static void TearDownTestSuite() {
        delete sServer;
        sServer = nullptr;
    }

    ScreenChoiceTest() {
        // The real standard input is kept as a duplicate so the destructor can restore it after
        // dup2 replaces it.
        mStdin = dup(STDIN_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        close(null);
        // DISPLAY is copied into a string because rows overwrite it; when it is unset, mDisplay
        // stays empty and the destructor unsets it again.
        if (const char* display = std::getenv("DISPLAY")) mDisplay = display;
    }
    ~ScreenChoiceTest() override {
        dup2(mStdin, STDIN_FILENO);
        close(mStdin);
        // KOLVEX_SCREEN is unset unconditionally rather than restored.
        unsetenv("KOLVEX_SCREEN");
        if (mDisplay)
            setenv("DISPLAY", mDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    static XvfbServer* sServer;

private:
    int mStdin = -1;
    std::optional<std::string> mDisplay;
};

XvfbServer* ScreenChoiceTest::sServer = nullptr;

TEST_P(ScreenChoiceTest, FollowsTheEnvironment) {
    const ChoiceRow& row = GetParam();
    if (row.screen != nullptr)
        setenv("KOLVEX_SCREEN", row.screen, 1);
    else
        unsetenv("KOLVEX_SCREEN");
    if (row.display == nullptr)
        unsetenv("DISPLAY");
    else if (std::string(row.display) == "xvfb")
        setenv("DISPLAY", sServer->Display().c_str(), 1);
    else
        setenv("DISPLAY", row.display, 1);

    // Only the factory call is captured, so a row's error text must match its output exactly; ""
    // means nothing was written.
    testing::internal::CaptureStderr();
    const std::unique_ptr<Screen> screen = MakeScreenFromEnvironment();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.error);
    // This holds both ways: X11 rows need an X11Screen, and None rows need a null pointer, checked
    // below.
    EXPECT_EQ(dynamic_cast<X11Screen*>(screen.get()) != nullptr, row.made == Made::X11);
    if (row.made == Made::None) {
        EXPECT_EQ(screen, nullptr);
    }
}

// Each row's name becomes its test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenChoiceTest,
    testing::Values(
        // A display that opens is the default.
        ChoiceRow{"display_by_default", nullptr, "xvfb", Made::X11, ""},
        ChoiceRow{"x11_asked", "x11", "xvfb", Made::X11, ""},
        // Without a display or a terminal there is no screen, and the reason is told.
        ChoiceRow{"nothing_to_show_on", nullptr, nullptr, Made::None,
                  "no screen: $DISPLAY is not set, and standard input is not a terminal "
                  "(KOLVEX_SCREEN=headless runs a script)\n"},
        ChoiceRow{"display_that_fails", nullptr, ":4242", Made::None,
                  "no screen: cannot open the X display ':4242', and standard input is not a "
                  "terminal (KOLVEX_SCREEN=headless runs a script)\n"},
        ChoiceRow{"x11_asked_but_fails", "x11", ":4242", Made::None,
                  "cannot open the X display ':4242'\n"},
        ChoiceRow{"unknown_screen", "braille", "xvfb", Made::None,
                  "KOLVEX_SCREEN: unknown screen 'braille' (x11, terminal or headless)\n"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
