#pragma once
// A private registry folder for one test, put in place through KOLVEX_IOREGISTRY and removed
// with everything in it at the end.

#include "platform/fileio/testing/ScopedEnvironmentVariable.h"
#include "platform/fileio/testing/TemporaryFolder.h"

#include <string>

class IOTemporaryRegistry {
public:
    IOTemporaryRegistry() = default;
    IOTemporaryRegistry(const IOTemporaryRegistry&) = delete;
    IOTemporaryRegistry& operator=(const IOTemporaryRegistry&) = delete;

    const std::string& Path() const { return mPath; }

private:
    TemporaryFolder mFolder{"kolvex-registry-test"};
    const std::string mPath = mFolder.Path();
    ScopedEnvironmentVariable mVariable{"KOLVEX_IOREGISTRY", mPath};
};
