#pragma once
// The settings that come from the environment.

#include <optional>
#include <string>

// The variable's value; nullopt when it is unset or empty, as every setting here takes an
// empty value for none.
std::optional<std::string> EnvironmentVariable(const char* inName);
