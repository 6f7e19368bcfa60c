// Runs the built tool as a process over a preferences folder of the test's own.

#include "loginitem/KolvexLoginItem.h"
#include "loginitem/testing/LoginItemTestFiles.h"
#include "platform/corefoundation/testing/BinaryPropertyList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sys/stat.h>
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
    // Runs the tool, ended after a while should it hang; its exit status, and what it printed
    // on either stream goes to output.
    static int Run(const std::string& arguments, std::string& output) {
        const std::string command = std::string("timeout -s KILL 20 '") + KOLVEX_LOGIN_ITEM_TOOL +
                                    "' " + arguments + " 2>&1";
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

// Another key holds arrays nested 50,000 deep, more than libplist's writer can recurse through.
std::string DeepFile(const std::string& items) {
    std::string deep;
    for (int level = 0; level < 50'000; ++level)
        deep += "<array>";
    for (int level = 0; level < 50'000; ++level)
        deep += "</array>";
    return Plist("<key>Deep</key>" + deep + "<key>AutoLaunchedApplicationDictionary</key><array>" +
                 items + "</array>");
}

// A valid binary file with a key of two UTF-16 characters, the second U+0000, which libplist
// aborts on when it looks at it; and an empty list.
std::string NULKeyFile() {
    using namespace BinaryPropertyList;
    return Assemble({Dictionary({1, 2}, {3, 4}), ASCII("AutoLaunchedApplicationDictionary"),
                     UTF16(std::u16string_view(u"\u00e9\0", 2)), Array({}), True()});
}

// A binary file whose list holds one item (Hide true) with path, beside the key "Other"
// holding other.
std::string BinaryFile(std::string_view path, std::string_view other) {
    using namespace BinaryPropertyList;
    return Assemble({Dictionary({1, 2}, {3, 4}), ASCII("AutoLaunchedApplicationDictionary"),
                     ASCII("Other"), Array({5}), ASCII(other), Dictionary({6, 7}, {8, 9}),
                     ASCII("Hide"), ASCII("Path"), True(), ASCII(path)});
}

// Beside the list, 500 levels of arrays, each holding the level below twice: 9 KB that
// libplist would make 2^500 nodes of.
std::string SharedLevelsFile(std::string_view path) {
    using namespace BinaryPropertyList;
    std::vector<std::string> objects{Dictionary({1, 2}, {3, 9}),
                                     ASCII("AutoLaunchedApplicationDictionary"),
                                     ASCII("Deep"),
                                     Array({4}),
                                     Dictionary({5, 6}, {7, 8}),
                                     ASCII("Hide"),
                                     ASCII("Path"),
                                     True(),
                                     ASCII(path)};
    AppendDoublingLevels(objects, 500);
    return Assemble(objects);
}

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
        // A file that libplist cannot take is damaged, and stays as it is.
        ToolRow{"DeepFileAdd", DeepFile(Item("/b")), {"add"}, kUnchanged},
        ToolRow{"DeepFileRemove", DeepFile(Item(kInstall)), {"remove"}, kUnchanged},
        ToolRow{"NULKeyAdd", NULKeyFile(), {"add"}, kUnchanged},
        ToolRow{"NULKeyRemove", NULKeyFile(), {"remove"}, kUnchanged},
        ToolRow{"SharedLevelsAdd", SharedLevelsFile("/b"), {"add"}, kUnchanged},
        ToolRow{"SharedLevelsRemove", SharedLevelsFile(kInstall), {"remove"}, kUnchanged},
        // libplist reads an ASCII string only up to a NUL in it: such a file is never
        // rewritten, and such a path never matches.
        ToolRow{"NULInAPathAdd",
                BinaryFile(std::string_view("/Applications/Other\0.app", 24), "x"),
                {"add"},
                kUnchanged},
        ToolRow{"NULAfterTheInstallPathRemove",
                BinaryFile(kInstall + std::string("\0.old", 5), "x"),
                {"remove"},
                kUnchanged},
        ToolRow{"NULInAnotherKeyAdd",
                BinaryFile("/b", std::string_view("x\0y", 3)),
                {"add"},
                kUnchanged},
        // An empty file holds nothing to keep.
        ToolRow{"EmptyFileAdd", "", {"add"}, List(Item(kInstall))},
        ToolRow{"EmptyFileRemove", "", {"remove"}, kUnchanged},
        // A damaged file stays for the user to repair.
        ToolRow{"DamagedFileAdd", List(Item("/a")).substr(0, 90), {"add"}, kUnchanged},
        ToolRow{"DamagedFileRemove", List(Item(kInstall)).substr(0, 120), {"remove"}, kUnchanged}),
    [](const testing::TestParamInfo<ToolRow>& row) { return std::string(row.param.name); });

class KolvexLoginItemFileTest : public KolvexLoginItemToolTest {};

TEST_F(KolvexLoginItemFileTest, AFifoAtTheDomainPathIsNeitherWaitedOnNorReplaced) {
    const auto file = LoginWindowFile(kCFPreferencesAnyUser);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    for (const char* arguments : {"add", "remove"}) {
        std::string output;
        EXPECT_EQ(Run(arguments, output), 0) << arguments;
        EXPECT_EQ(output, "") << arguments;
        struct stat info {};
        ASSERT_EQ(lstat(file.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << arguments;
    }
}

TEST_F(KolvexLoginItemFileTest, AddKeepsABinaryFileBinaryAndItsOtherValuesAsTheyWere) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "AutoLaunchedApplicationDictionary", plist_new_array());
    plist_dict_set_item(root, "Stamp", plist_new_date(600'000'000, 250'000));
    plist_dict_set_item(root, "Ref", plist_new_uid(7));
    plist_dict_set_item(root, "Note", plist_new_string("line\x01"));
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &binary, &length);
    const auto file = LoginWindowFile(kCFPreferencesAnyUser);
    PreferencesTestRoot::Write(file, std::string(binary, length));
    plist_to_bin_free(binary);

    std::string output;
    ASSERT_EQ(Run("add", output), 0);
    const std::string written = PreferencesTestRoot::Read(file);
    EXPECT_TRUE(written.starts_with("bplist00"));
    plist_t now = nullptr;
    plist_from_memory(written.data(), static_cast<std::uint32_t>(written.size()), &now);
    ASSERT_NE(now, nullptr);
    for (const char* key : {"Stamp", "Ref", "Note"}) {
        plist_t value = plist_dict_get_item(now, key);
        EXPECT_TRUE(value != nullptr &&
                    plist_compare_node_value(plist_dict_get_item(root, key), value))
            << key;
    }
    EXPECT_EQ(plist_array_get_size(plist_dict_get_item(now, "AutoLaunchedApplicationDictionary")),
              1u);
    plist_free(now);
    plist_free(root);
}
} // namespace
