/*
 * Tests how the registry folder path is chosen, the class name rule, and the privacy check when
 * folders are opened and made. It also tests that a folder opened once is still reached through
 * its descriptor after its path is moved and a new folder takes its place. Each folder test works
 * inside an IOTemporaryRegistry folder.
 */
#include "platform/iokit/IORegistryFolder.h"

#include "platform/fileio/testing/ScopedEnvironmentVariable.h"
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(IORegistryFolderTest, PathComesFromTheEnvironment) {
    const std::string fallback = "/tmp/kolvex-ioregistry-" + std::to_string(geteuid());
    const struct {
        std::optional<std::string> registry;
        std::optional<std::string> runtime;
        std::string path;
    } rows[] = {
        {"/x/reg", "/run/user/7", "/x/reg"},
        {std::nullopt, "/run/user/7", "/run/user/7/kolvex-ioregistry"},
        {"", "", fallback},
        {std::nullopt, std::nullopt, fallback},
    };
    // KOLVEX_IOREGISTRY wins over XDG_RUNTIME_DIR. The third row expects empty values to fall
    // through, like unset ones, to the per-user /tmp path.
    for (const auto& row : rows) {
        ScopedEnvironmentVariable registry("KOLVEX_IOREGISTRY", row.registry);
        ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", row.runtime);
        EXPECT_EQ(IORegistryFolderPath(), row.path);
    }
}

TEST(IORegistryFolderTest, ClassNamesStayInsideTheirFolder) {
    for (const char* name : {"dunmere_Kolvex", "halvorn_KolvexModemType", "a.b-c"})
        EXPECT_TRUE(IOIsValidClassName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", ".hidden", "a b", "a\\b"})
        EXPECT_FALSE(IOIsValidClassName(name)) << name;
    // 65 bytes, one over the limit.
    EXPECT_FALSE(IOIsValidClassName(std::string(65, 'a')));
}

IOFolderState StateOf(const std::string& path) {
    // Seeding with kPrivate makes the check fail if Open returned null without setting a failing
    // state.
    IOFolderState state = IOFolderState::kPrivate;
    const bool opened = IORegistryFolder::Open(path, state) != nullptr;
    EXPECT_EQ(opened, state == IOFolderState::kPrivate) << path;
    return state;
}

TEST(IORegistryFolderTest, OnlyAPrivateFolderOfTheUserIsUsed) {
    IOTemporaryRegistry registry;
    const std::string folder = registry.Path() + "/f";
    std::string error;
    EXPECT_EQ(StateOf(folder), IOFolderState::kMissing);
    ASSERT_TRUE(IORegistryFolder::Make(folder, error)) << error;
    EXPECT_EQ(StateOf(folder), IOFolderState::kPrivate);

    // Any access for group or others, reading too.
    for (mode_t mode : {0750, 0704, 0720, 0701}) {
        chmod(folder.c_str(), mode);
        EXPECT_EQ(StateOf(folder), IOFolderState::kUnsafe) << std::oct << mode;
    }
    // Make finds the folder already there (EEXIST) and refuses it rather than fixing its mode; the
    // message names the path.
    EXPECT_FALSE(IORegistryFolder::Make(folder, error));
    EXPECT_NE(error.find(folder), std::string::npos);

    const std::string link = registry.Path() + "/link";
    chmod(folder.c_str(), 0700);
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    // The link points to a private folder, yet it is unsafe rather than missing, because
    // O_NOFOLLOW makes the open fail.
    EXPECT_EQ(StateOf(link), IOFolderState::kUnsafe);

    const std::string file = registry.Path() + "/file";
    std::ofstream(file) << "x";
    EXPECT_EQ(StateOf(file), IOFolderState::kUnsafe);
}

TEST(IORegistryFolderTest, ReachesWhatItOpenedAfterThePathMoves) {
    IOTemporaryRegistry registry;
    std::string error;
    const auto folder = IORegistryFolder::Make(registry.Path() + "/f", error);
    ASSERT_TRUE(folder) << error;
    const auto inside = folder->MakeInside("class", error);
    ASSERT_TRUE(inside) << error;
    std::ofstream(registry.Path() + "/f/class/entry") << "x";

    // After the rename a new, empty folder takes the old path, but the entry is still read through
    // the descriptor of the moved class folder.
    ASSERT_EQ(rename((registry.Path() + "/f").c_str(), (registry.Path() + "/moved").c_str()), 0);
    ASSERT_EQ(mkdir((registry.Path() + "/f").c_str(), 0700), 0);
    std::string text;
    std::ifstream(inside->PathThrough("entry")) >> text;
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(folder->OpenInside("class"));

    // A link in a folder's place is not followed, and what is missing says so.
    ASSERT_EQ(symlink("/tmp", (registry.Path() + "/moved/link").c_str()), 0);
    EXPECT_FALSE(folder->OpenInside("link"));
    // MakeInside accepts the EEXIST from mkdirat but then cannot open the link as a folder.
    EXPECT_FALSE(folder->MakeInside("link", error));
    // Clearing errno first shows that OpenInside itself left ENOENT.
    errno = 0;
    EXPECT_FALSE(folder->OpenInside("none"));
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
