/*
 * Tests FindFolder inside a temporary folder. It checks which environment variable places the
 * Preferences folder, that a missing folder is made only with kCreateFolder, that a file in the
 * way gives dirNFErr, and that another disk or folder type gives paramErr.
 */
#include "platform/carbon/Folders.h"

#include "platform/fileio/testing/ScopedEnvironmentVariable.h"
#include "platform/fileio/testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

class FoldersTest : public testing::Test {
protected:
    TemporaryFolder mFolder{"carbon-folders"};
    // Declared after mFolder, so it is initialised from a folder that has already been made.
    const fs::path mBase = mFolder.Path();
};

TEST_F(FoldersTest, PreferencesFolderFollowsTheSameVariablesAsThePreferencesLayer) {
    const std::string base = mBase.string();
    const struct {
        const char* rule;
        std::optional<std::string> root, config, home;
        std::string expected;
    } rows[] = {
        {"the root wins", base + "/root", base + "/config", base + "/home",
         base + "/root/CurrentUser"},
        {"then an absolute XDG_CONFIG_HOME", std::nullopt, base + "/config", base + "/home",
         base + "/config/kolvex/Preferences"},
        {"a relative XDG_CONFIG_HOME is ignored", std::nullopt, "config", base + "/home",
         base + "/home/.config/kolvex/Preferences"},
        {"then HOME", std::nullopt, std::nullopt, base + "/home",
         base + "/home/.config/kolvex/Preferences"},
    };
    // The variables are scoped to one pass of the loop, so each row sees only its own values. A
    // row without a value shows which variable takes over.
    for (const auto& row : rows) {
        ScopedEnvironmentVariable root("KOLVEX_PREFERENCES_ROOT", row.root);
        ScopedEnvironmentVariable config("XDG_CONFIG_HOME", row.config);
        ScopedEnvironmentVariable home("HOME", row.home);
        std::string path;
        EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, path), noErr)
            << row.rule;
        EXPECT_EQ(path, row.expected) << row.rule;
        // kCreateFolder was passed, so the expected folder must exist afterwards.
        EXPECT_TRUE(fs::is_directory(row.expected)) << row.rule;
    }
}

TEST_F(FoldersTest, MissingFolderIsMadeOnlyWhenAsked) {
    ScopedEnvironmentVariable root("KOLVEX_PREFERENCES_ROOT", (mBase / "a/b").string());
    std::string path = "untouched";
    // base/a/b/CurrentUser is missing, so without kCreateFolder the result is fnfErr. path keeps
    // its value, and not even base/a is made.
    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, path), fnfErr);
    EXPECT_EQ(path, "untouched");
    EXPECT_FALSE(fs::exists(mBase / "a"));

    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, path), noErr);
    EXPECT_EQ(path, (mBase / "a/b/CurrentUser").string());
    EXPECT_TRUE(fs::is_directory(path));
    // Found as it is from now on.
    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, path), noErr);
}

TEST_F(FoldersTest, FileInThePlaceOfAFolderIsNoFolder) {
    std::ofstream(mBase / "file") << "x";
    // With "file" the path is file/CurrentUser, and with "file/below" it lies deeper. stat reports
    // ENOTDIR in both cases, so dirNFErr comes back before any folder is made.
    for (const char* root : {"file", "file/below"}) {
        ScopedEnvironmentVariable variable("KOLVEX_PREFERENCES_ROOT", (mBase / root).string());
        std::string path;
        EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, path), dirNFErr)
            << root;
        EXPECT_TRUE(path.empty()) << root;
    }
    EXPECT_TRUE(fs::is_regular_file(mBase / "file"));
}

TEST_F(FoldersTest, OnlyThePreferencesFolderOfTheSystemDiskIsKnown) {
    ScopedEnvironmentVariable root("KOLVEX_PREFERENCES_ROOT", mBase.string());
    std::string path;
    // paramErr is returned before the Preferences folder is looked up, so CurrentUser is never
    // made.
    EXPECT_EQ(FindFolder(-1, kPreferencesFolderType, kCreateFolder, path), paramErr);
    EXPECT_EQ(FindFolder(kOnSystemDisk, FourCC("desk"), kCreateFolder, path), paramErr);
    EXPECT_FALSE(fs::exists(mBase / "CurrentUser"));
}

} // namespace
