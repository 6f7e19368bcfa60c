#include "platform/carbon/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedVariable() { mOld ? setenv(mName, mOld->c_str(), 1) : unsetenv(mName); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

class FoldersTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/carbon-folders-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mBase = folder;
    }
    void TearDown() override { fs::remove_all(mBase); }

    fs::path mBase;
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
    for (const auto& row : rows) {
        ScopedVariable root("KOLVEX_PREFERENCES_ROOT", row.root);
        ScopedVariable config("XDG_CONFIG_HOME", row.config);
        ScopedVariable home("HOME", row.home);
        std::string path;
        EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, path), noErr)
            << row.rule;
        EXPECT_EQ(path, row.expected) << row.rule;
        EXPECT_TRUE(fs::is_directory(row.expected)) << row.rule;
    }
}

TEST_F(FoldersTest, MissingFolderIsMadeOnlyWhenAsked) {
    ScopedVariable root("KOLVEX_PREFERENCES_ROOT", (mBase / "a/b").string());
    std::string path = "untouched";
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
    for (const char* root : {"file", "file/below"}) {
        ScopedVariable variable("KOLVEX_PREFERENCES_ROOT", (mBase / root).string());
        std::string path;
        EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, path), dirNFErr)
            << root;
        EXPECT_TRUE(path.empty()) << root;
    }
    EXPECT_TRUE(fs::is_regular_file(mBase / "file"));
}

TEST_F(FoldersTest, OnlyThePreferencesFolderOfTheSystemDiskIsKnown) {
    ScopedVariable root("KOLVEX_PREFERENCES_ROOT", mBase.string());
    std::string path;
    EXPECT_EQ(FindFolder(-1, kPreferencesFolderType, kCreateFolder, path), paramErr);
    EXPECT_EQ(FindFolder(kOnSystemDisk, FourCC("desk"), kCreateFolder, path), paramErr);
    EXPECT_FALSE(fs::exists(mBase / "CurrentUser"));
}

} // namespace
