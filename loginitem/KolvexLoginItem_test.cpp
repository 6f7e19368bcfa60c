// Runs the built tool as a process over a preferences folder of the test's own.

#include "loginitem/KolvexLoginItem.h"
#include "loginitem/LoginItemTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sys/wait.h>
#include <vector>

namespace {
using namespace LoginItemTestFiles;

const std::string kInstall = kInstallPath;
constexpr const char* kUnchanged = "unchanged";

struct ToolRow {
    const char* name;
    std::optional<std::string> before; // the file, or no file
    std::vector<std::string> runs;     // shell-quoted argument lists, run in turn
    std::optional<std::string> after;  // the expected list, kUnchanged, or still no file
};

class KolvexLoginItemToolTest : public testing::TestWithParam<ToolRow> {
protected:
    void SetUp() override {
        if (LoginWindowFile(kCFPreferencesAnyUser).empty()) GTEST_SKIP() << "no machine ID";
    }
    // Runs the tool; its exit status, and what it printed on either stream goes to output.
    static int Run(const std::string& arguments, std::string& output) {
        const std::string command =
            std::string("'") + KOLVEX_LOGIN_ITEM_TOOL + "' " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[256];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    PreferencesTestRoot mRoot;
};

TEST_P(KolvexLoginItemToolTest, ChangesTheListAsAskedSilentlyWithStatusZero) {
    const ToolRow& row = GetParam();
    const auto file = LoginWindowFile(kCFPreferencesAnyUser);
    if (row.before) PreferencesTestRoot::Write(file, *row.before);
    for (const std::string& arguments : row.runs) {
        std::string output;
        EXPECT_EQ(Run(arguments, output), 0) << arguments;
        EXPECT_EQ(output, "") << arguments;
    }
    if (!row.after)
        EXPECT_FALSE(std::filesystem::exists(file));
    else if (*row.after == kUnchanged)
        EXPECT_EQ(PreferencesTestRoot::Read(file), *row.before);
    else
        EXPECT_EQ(PreferencesTestRoot::Read(file), Normalised(*row.after));
}

const std::string kOther = "<dict><key>Path</key><string>/Applications/Other.app</string>"
                           "<key>Hide</key><true/><key>Extra</key><integer>7</integer></dict>";
const std::string kNonASCII = Item("/Applications/Kolvex Modem/Kolvex_Modem UTL\xc3\xa9.app");
const std::string kTooLong = Item(kInstall + std::string(1000, '/'));
const std::string kNoPath = "<dict><key>Hide</key><false/></dict>";

INSTANTIATE_TEST_SUITE_P(
    Rows, KolvexLoginItemToolTest,
    testing::Values(
        // A wrong command line changes nothing.
        ToolRow{"NoArgument", std::nullopt, {""}, std::nullopt},
        ToolRow{"TwoArguments", std::nullopt, {"add add"}, std::nullopt},
        ToolRow{"Capitalised", std::nullopt, {"Add"}, std::nullopt},
        ToolRow{"TrailingBlank", std::nullopt, {"'add '"}, std::nullopt},
        ToolRow{"EmptyArgument", std::nullopt, {"''"}, std::nullopt},
        ToolRow{"RemoveNearMisses",
                List(Item(kInstall)),
                {"REMOVE", "'remove '", "remove x"},
                kUnchanged},
        // add appends the install path, once.
        ToolRow{"AddWithoutAFile", std::nullopt, {"add"}, List(Item(kInstall))},
        ToolRow{"AddToAnEmptyList", List(""), {"add"}, List(Item(kInstall))},
        ToolRow{"AddIsIdempotent", std::nullopt, {"add", "add"}, List(Item(kInstall))},
        ToolRow{"AddWhenPresentWritesNothing",
                List(kOther + Item(kInstall, "<true/>")),
                {"add"},
                kUnchanged},
        ToolRow{
            "AddBesideSimilarPaths",
            List(Item("/applications/kolvex modem/kolvex_modem utl.app") + Item(kInstall + "/")),
            {"add"},
            List(Item("/applications/kolvex modem/kolvex_modem utl.app") + Item(kInstall + "/") +
                 Item(kInstall))},
        ToolRow{"AddBesideUnreadablePaths",
                List(kNonASCII + kTooLong + kNoPath),
                {"add"},
                List(kNonASCII + kTooLong + kNoPath + Item(kInstall))},
        // remove takes out the first matching item only.
        ToolRow{"RemoveWithoutAFile", std::nullopt, {"remove"}, std::nullopt},
        ToolRow{"RemoveFromAnEmptyList", List(""), {"remove"}, kUnchanged},
        ToolRow{"RemoveWithoutAMatch", List(kOther + Item(kInstall + "/")), {"remove"}, kUnchanged},
        ToolRow{"RemoveNeverTakesUnreadablePaths",
                List(kNonASCII + kTooLong + kNoPath),
                {"remove"},
                kUnchanged},
        ToolRow{"RemoveTakesTheLowerIndex",
                List(Item(kInstall) + kOther + Item(kInstall, "<true/>")),
                {"remove"},
                List(kOther + Item(kInstall, "<true/>"))},
        ToolRow{"SecondRemoveTakesTheOther",
                List(Item(kInstall) + kOther + Item(kInstall, "<true/>")),
                {"remove", "remove"},
                List(kOther)},
        ToolRow{"AddThenRemoveKeepsTheOthersInOrder",
                List(kOther + Item("/b") + kNoPath),
                {"add", "remove"},
                List(kOther + Item("/b") + kNoPath)},
        // A damaged file stays for the user to repair.
        ToolRow{"DamagedFileAdd", List(Item("/a")).substr(0, 90), {"add"}, kUnchanged},
        ToolRow{"DamagedFileRemove", List(Item(kInstall)).substr(0, 120), {"remove"}, kUnchanged}),
    [](const testing::TestParamInfo<ToolRow>& row) { return std::string(row.param.name); });
} // namespace
