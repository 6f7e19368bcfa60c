#pragma once
// Addresses of the drivers' Unix sockets, shared by the user client and the simulated driver.

#include <optional>
#include <string>
#include <sys/un.h>

// The address naming path; nullopt when the path is too long for one.
std::optional<sockaddr_un> IOSocketAddress(const std::string& path);

// Whether a driver accepts connections at address.
bool IOSocketAnswers(const sockaddr_un& address);
