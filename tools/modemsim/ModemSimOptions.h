#pragma once
// The command line of the simulated modem driver.

#include "platform/carbon/CarbonTypes.h"

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>

// Values fixed from the command line; the others follow the simulated link.
struct ModemFixedValues {
    std::optional<SInt32> signalStrength;
    std::optional<SInt32> linkSpeedUp;
    std::optional<SInt32> linkSpeedDown;
    std::optional<UInt32> frameOkCount;
    std::optional<UInt32> frameTotalCount;
    std::optional<UInt32> byteCountUp;
    std::optional<UInt32> byteCountDown;
    std::optional<SInt32> linkStatus;
    std::optional<std::array<UInt8, 6>> macAddress;
    std::optional<std::string> driverVersion; // at most 12 characters
    std::optional<std::string> driverDate;    // YYYYMMDD
    std::optional<std::string> modemDate;     // YYMMDD
    std::optional<std::array<UInt8, 2>> modemVersion;
};

struct ModemSimOptions {
    std::string className = "dunmere_Kolvex";
    std::string recordPath;
    std::set<UInt32> failingMethods;
    bool dropLink = false;
    bool help = false;
    ModemFixedValues fixed;
};

const char* ModemSimUsage();

// Nullopt with the reason in error for an unknown option or a value out of range.
std::optional<ModemSimOptions> ParseModemSimOptions(std::span<const std::string> arguments,
                                                    std::string& error);
