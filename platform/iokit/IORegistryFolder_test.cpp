#include "iokit/IORegistryFolder.h"

#include "iokit/IOTemporaryRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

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
    for (const auto& row : rows) {
        ScopedEnvironment registry("KOLVEX_IOREGISTRY", row.registry);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", row.runtime);
        EXPECT_EQ(IORegistryFolderPath(), row.path);
    }
}

TEST(IORegistryFolderTest, ClassNamesStayInsideTheirFolder) {
    for (const char* name : {"dunmere_Kolvex", "halvorn_KolvexModemType", "a.b-c"})
        EXPECT_TRUE(IOIsValidClassName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", ".hidden", "a b", "a\\b"})
        EXPECT_FALSE(IOIsValidClassName(name)) << name;
    EXPECT_FALSE(IOIsValidClassName(std::string(65, 'a')));
}

TEST(IORegistryFolderTest, OnlyAPrivateFolderOfTheUserIsUsed) {
    IOTemporaryRegistry registry;
    const std::string folder = registry.Path() + "/f";
    std::string error;
    EXPECT_EQ(IOCheckPrivateFolder(folder), IOFolderState::kMissing);
    ASSERT_TRUE(IOMakePrivateFolder(folder, error)) << error;
    EXPECT_EQ(IOCheckPrivateFolder(folder), IOFolderState::kPrivate);

    chmod(folder.c_str(), 0750);
    EXPECT_EQ(IOCheckPrivateFolder(folder), IOFolderState::kUnsafe);
    EXPECT_FALSE(IOMakePrivateFolder(folder, error));
    EXPECT_NE(error.find(folder), std::string::npos);

    const std::string link = registry.Path() + "/link";
    chmod(folder.c_str(), 0700);
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    EXPECT_EQ(IOCheckPrivateFolder(link), IOFolderState::kUnsafe);

    const std::string file = registry.Path() + "/file";
    std::ofstream(file) << "x";
    EXPECT_EQ(IOCheckPrivateFolder(file), IOFolderState::kUnsafe);
}

} // namespace
