#pragma once
// For tests: a fresh folder, open only to this user, in the system's temporary folder; removed
// with all it holds when the object goes, its own permissions given back first in case a test
// took them away.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TemporaryFolder {
public:
    // The folder's name is inPrefix, a dash and six random characters.
    explicit TemporaryFolder(const std::string& inPrefix) {
        std::string pattern = std::filesystem::temp_directory_path() / (inPrefix + "-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        mPath = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(mPath, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
