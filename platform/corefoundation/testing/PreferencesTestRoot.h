#pragma once
// For tests: a fresh preferences root in a temporary folder for as long as the object lives,
// with the layer's parsed domains forgotten on the way in and out.

#include "platform/corefoundation/CFPreferencesCache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class PreferencesTestRoot {
public:
    PreferencesTestRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvex-prefs-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        mRoot = pattern;
        setenv("KOLVEX_PREFERENCES_ROOT", mRoot.c_str(), 1);
        CFPreferencesFlushCaches();
    }
    PreferencesTestRoot(const PreferencesTestRoot&) = delete;
    PreferencesTestRoot& operator=(const PreferencesTestRoot&) = delete;
    ~PreferencesTestRoot() {
        CFPreferencesFlushCaches();
        unsetenv("KOLVEX_PREFERENCES_ROOT");
        std::filesystem::remove_all(mRoot);
    }

    const std::filesystem::path& Root() const { return mRoot; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path mRoot;
};
