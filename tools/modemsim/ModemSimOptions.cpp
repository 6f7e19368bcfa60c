/*
 * Parses the simulated driver's command line into ModemSimOptions. ParseModemSimOptions walks the
 * arguments once, sets the two flags directly and hands the value of each of the four value-taking
 * options to a check of its own. --set values go through SetFixedValue, which matches the name and
 * parses the text with the number, MAC and version helpers. Every helper reports failure by
 * returning false, and the first failure ends the parse with a message in error.
 */
#include "tools/modemsim/ModemSimOptions.h"

#include "platform/iokit/IORegistryFolder.h"

#include <charconv>

namespace {

// Succeeds only when the whole text is one number that fits T: "4x" stops early and "2147483648"
// overflows SInt32, so both return false. No sign is accepted for an unsigned T, and base 16 takes
// no 0x prefix.
template <typename T> bool ParseNumber(std::string_view text, T& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

// Checks only the length and that each character is an ASCII digit.
bool AllDigits(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Takes six two-digit hexadecimal pairs with a colon between each. Pair i starts at 3*i and the
// colon before it sits at 3*i-1, so pair 1 is at 3 with its colon at 2, giving 17 characters in
// all.
bool ParseMacAddress(std::string_view text, std::array<UInt8, 6>& mac) {
    if (text.size() != 17) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0 && text[3 * i - 1] != ':') return false;
        if (!ParseNumber(text.substr(3 * i, 2), mac[i], 16)) return false;
    }
    return true;
}

// The two version bytes in hexadecimal, as the application shows them: "3.12" is 0x03, 0x12.
bool ParseVersion(std::string_view text, std::array<UInt8, 2>& version) {
    // Splits at the first dot. A missing dot, an empty half, a second dot or a half above ff makes
    // it fail, so "3" and "100.0" are refused.
    const std::size_t dot = text.find('.');
    return dot != std::string_view::npos && ParseNumber(text.substr(0, dot), version[0], 16) &&
           ParseNumber(text.substr(dot + 1), version[1], 16);
}

// The field changes only when the text parses, and a later --set of the same name replaces an
// earlier one.
template <typename T> bool SetNumber(std::string_view text, std::optional<T>& field) {
    T value{};
    if (!ParseNumber(text, value)) return false;
    field = value;
    return true;
}

// One --set NAME=VALUE.
bool SetFixedValue(std::string_view name, std::string_view text, ModemFixedValues& fixed) {
    if (name == "signalStrength") return SetNumber(text, fixed.signalStrength);
    if (name == "linkSpeedUp") return SetNumber(text, fixed.linkSpeedUp);
    if (name == "linkSpeedDown") return SetNumber(text, fixed.linkSpeedDown);
    if (name == "frameOkCount") return SetNumber(text, fixed.frameOkCount);
    if (name == "frameTotalCount") return SetNumber(text, fixed.frameTotalCount);
    if (name == "byteCountUp") return SetNumber(text, fixed.byteCountUp);
    if (name == "byteCountDown") return SetNumber(text, fixed.byteCountDown);
    if (name == "linkStatus") return SetNumber(text, fixed.linkStatus);
    if (name == "macAddress") {
        std::array<UInt8, 6> mac{};
        if (!ParseMacAddress(text, mac)) return false;
        fixed.macAddress = mac;
        return true;
    }
    if (name == "driverVersion") {
        if (text.size() > 12) return false;
        fixed.driverVersion = std::string(text);
        return true;
    }
    if (name == "driverDate") {
        if (!AllDigits(text, 8)) return false;
        fixed.driverDate = std::string(text);
        return true;
    }
    if (name == "modemDate") {
        if (!AllDigits(text, 6)) return false;
        fixed.modemDate = std::string(text);
        return true;
    }
    if (name == "modemVersion") {
        std::array<UInt8, 2> version{};
        if (!ParseVersion(text, version)) return false;
        fixed.modemVersion = version;
        return true;
    }
    return false;
}

} // namespace

const char* ModemSimUsage() {
    return "usage: kolvex-modemsim [options]\n"
           "Simulated Kolvex modem driver: publishes a user-client service in the IOKit\n"
           "registry folder ($KOLVEX_IOREGISTRY, else $XDG_RUNTIME_DIR/kolvex-ioregistry,\n"
           "else /tmp/kolvex-ioregistry-<uid>) and serves a live link until SIGINT or SIGTERM.\n"
           "  --class NAME         class name to publish under (default dunmere_Kolvex;\n"
           "                       the other one the application looks for is\n"
           "                       halvorn_KolvexModemType)\n"
           "  --record FILE        append each setting write to FILE as \"item value\"\n"
           "  --fail METHOD        answer method METHOD (0-8) with an error; repeatable\n"
           "  --drop-link          report the link as not connected\n"
           "  --set NAME=VALUE     fix a value; repeatable. NAME is one of signalStrength,\n"
           "                       linkSpeedUp, linkSpeedDown, frameOkCount, frameTotalCount,\n"
           "                       byteCountUp, byteCountDown, linkStatus, macAddress\n"
           "                       (aa:bb:cc:dd:ee:ff), driverVersion (up to 12 characters),\n"
           "                       driverDate (YYYYMMDD), modemDate (YYMMDD),\n"
           "                       modemVersion (MAJOR.MINOR, hexadecimal bytes)\n"
           "  --help               show this text\n";
}

// Flags and value-taking options may come in any order. The argument after a value-taking option
// is always taken as its value, even if it starts with --. --help does not stop the walk, so a
// later bad argument still fails the parse.
std::optional<ModemSimOptions> ParseModemSimOptions(std::span<const std::string> arguments,
                                                    std::string& error) {
    ModemSimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        if (option == "--drop-link") {
            options.dropLink = true;
            continue;
        }
        if (option != "--class" && option != "--record" && option != "--fail" &&
            option != "--set") {
            error = "unknown option " + option;
            return std::nullopt;
        }
        // An option in last place has no value to take.
        if (i + 1 == arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (option == "--class") {
            if (!IOIsValidClassName(value)) {
                error = "not a usable class name: " + value;
                return std::nullopt;
            }
            options.className = value;
        } else if (option == "--record") {
            options.recordPath = value;
        } else if (option == "--fail") {
            UInt32 method = 0;
            // Methods are numbered 0 to 8, and a number given twice collapses into one entry of
            // the set.
            if (!ParseNumber(std::string_view(value), method) || method > 8) {
                error = "--fail takes a method number from 0 to 8, not " + value;
                return std::nullopt;
            }
            options.failingMethods.insert(method);
        } else {
            // Splits at the first '=', so the value part may itself contain '='.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos ||
                !SetFixedValue(std::string_view(value).substr(0, equals),
                               std::string_view(value).substr(equals + 1), options.fixed)) {
                error = "--set takes NAME=VALUE with a known name and a valid value, not " + value;
                return std::nullopt;
            }
        }
    }
    return options;
}
