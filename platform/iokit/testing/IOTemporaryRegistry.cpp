/*
 * Makes a private folder under /tmp for one test's registry, points KOLVEX_IOREGISTRY at it, and
 * on destruction clears the variable and deletes the folder.
 */
#include "platform/iokit/testing/IOTemporaryRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

IOTemporaryRegistry::IOTemporaryRegistry() {
    char path[] = "/tmp/kolvex-registry-test-XXXXXX";
    if (!mkdtemp(path)) throw std::runtime_error("cannot make a temporary registry folder");
    mPath = path;
    setenv("KOLVEX_IOREGISTRY", mPath.c_str(), 1);
}

IOTemporaryRegistry::~IOTemporaryRegistry() {
    unsetenv("KOLVEX_IOREGISTRY");
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}
