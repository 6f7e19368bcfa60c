#pragma once
// A private registry folder for one test, put in place through KOLVEX_IOREGISTRY and removed
// with everything in it at the end.

#include <string>

class IOTemporaryRegistry {
public:
    IOTemporaryRegistry();
    ~IOTemporaryRegistry();
    IOTemporaryRegistry(const IOTemporaryRegistry&) = delete;
    IOTemporaryRegistry& operator=(const IOTemporaryRegistry&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};
