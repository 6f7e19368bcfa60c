#pragma once
// For tests: an environment variable set, or cleared, for as long as the object lives; the
// value it had before comes back at the end.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* inName, const std::optional<std::string>& inValue)
        : mName(inName) {
        if (const char* old = std::getenv(inName)) mOld = old;
        Put(inValue);
    }
    ~ScopedEnvironmentVariable() { Put(mOld); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Put(const std::optional<std::string>& inValue) const {
        if (inValue)
            setenv(mName.c_str(), inValue->c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

    std::string mName;
    std::optional<std::string> mOld;
};
