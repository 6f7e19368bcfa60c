/*
 * Checks the rules that keep a domain file inside its folder: which application IDs pass, which
 * machine-id texts give a host ID, and which user and host arguments lead to a path under the test
 * root.
 */
#include "platform/corefoundation/CFPreferencesLocation.h"

#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"

#include <gtest/gtest.h>

namespace {
// A leading ".." is allowed when the name goes on, as in "..hidden"; only "." or ".." alone, and
// any "/", are refused.
TEST(CFPreferencesLocationTest, ApplicationIDMustStayInsideTheFolder) {
    const struct {
        const char* id;
        bool usable;
    } rows[] = {
        {"loginwindow", true},
        {"com.example.app", true},
        {"..hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../loginwindow", false},
        {"a/b", false},
        {"/etc/passwd", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsUsableApplicationID(row.id), row.usable) << row.id;
}

// Every rejected text here is empty once its line end is gone, or holds a character that is not a
// hex digit, such as a dot, slash or space.
TEST(CFPreferencesLocationTest, HostIDIsTheHexDigitsOfTheMachineIDFile) {
    EXPECT_EQ(HostIDFromMachineIDText("3d1219c7c4c5404aaa1f6d2a48adfda4\n"),
              "3d1219c7c4c5404aaa1f6d2a48adfda4");
    for (const char* text : {"", "\n", "../../etc\n", "abc def\n", "abc/def"})
        EXPECT_EQ(HostIDFromMachineIDText(text), std::nullopt) << text;
}

TEST(CFPreferencesLocationTest, RootVariableMovesEveryDomainAndOnlyTheConstantsNameOne) {
    PreferencesTestRoot root;
    const std::string base = root.Root().string();
    CFStringRef app = CFSTR("loginwindow");
    EXPECT_EQ(CFPreferencesFilePath(app, kCFPreferencesAnyUser, kCFPreferencesAnyHost),
              base + "/AnyUser/loginwindow.plist");
    EXPECT_EQ(CFPreferencesFilePath(app, kCFPreferencesCurrentUser, kCFPreferencesAnyHost),
              base + "/CurrentUser/loginwindow.plist");
    const auto byHost =
        CFPreferencesFilePath(app, kCFPreferencesAnyUser, kCFPreferencesCurrentHost);
    // The host-specific path exists only when the machine has a machine ID, so that part is
    // checked only then.
    if (byHost) {
        const std::string prefix = base + "/AnyUser/ByHost/loginwindow.";
        ASSERT_TRUE(byHost->starts_with(prefix) && byHost->ends_with(".plist")) << *byHost;
        // The 6 taken off the end is the length of ".plist", which leaves just the host ID between
        // the prefix and the extension.
        const std::string hostID =
            byHost->substr(prefix.size(), byHost->size() - prefix.size() - 6);
        EXPECT_EQ(HostIDFromMachineIDText(hostID), hostID);
    }

    // These strings spell the constants' names but are other objects; the path code compares by
    // pointer, so both are refused.
    CFStringRef lookalikeUser = CFSTR("kCFPreferencesAnyUser");
    CFStringRef lookalikeHost = CFSTR("kCFPreferencesAnyHost");
    EXPECT_EQ(CFPreferencesFilePath(app, lookalikeUser, kCFPreferencesAnyHost), std::nullopt);
    EXPECT_EQ(CFPreferencesFilePath(app, kCFPreferencesAnyUser, lookalikeHost), std::nullopt);
    EXPECT_EQ(CFPreferencesFilePath(CFSTR("../x"), kCFPreferencesAnyUser, kCFPreferencesAnyHost),
              std::nullopt);
}
} // namespace
