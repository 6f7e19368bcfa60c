/*
 * Reads an environment variable, treating an unset value and an empty value alike as none.
 */
#include "platform/fileio/EnvironmentVariable.h"

#include <cstdlib>

std::optional<std::string> EnvironmentVariable(const char* inName) {
    const char* value = std::getenv(inName);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}
