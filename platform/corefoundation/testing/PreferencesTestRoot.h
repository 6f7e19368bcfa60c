#pragma once
// For tests: a fresh preferences root in a temporary folder for as long as the object lives,
// with the layer's parsed domains forgotten on the way in and out.

#include "platform/corefoundation/CFPreferencesCache.h"
#include "platform/fileio/testing/ScopedEnvironmentVariable.h"
#include "platform/fileio/testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class PreferencesTestRoot {
public:
    PreferencesTestRoot() { CFPreferencesFlushCaches(); }
    PreferencesTestRoot(const PreferencesTestRoot&) = delete;
    PreferencesTestRoot& operator=(const PreferencesTestRoot&) = delete;
    ~PreferencesTestRoot() { CFPreferencesFlushCaches(); }

    const std::filesystem::path& Root() const { return mFolder.Path(); }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    TemporaryFolder mFolder{"kolvex-prefs"};
    ScopedEnvironmentVariable mVariable{"KOLVEX_PREFERENCES_ROOT", mFolder.Path().string()};
};
