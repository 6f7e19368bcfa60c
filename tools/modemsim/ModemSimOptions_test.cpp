/*
 * Checks that ParseModemSimOptions reads each option into its field and refuses malformed input
 * with a message.
 */
#include "tools/modemsim/ModemSimOptions.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

// Drops the error text for tests that only look at the result.
std::optional<ModemSimOptions> Parse(const Arguments& arguments) {
    std::string error;
    return ParseModemSimOptions(arguments, error);
}

TEST(ModemSimOptionsTest, ReadsEveryOption) {
    const auto options = Parse({"--class", "halvorn_KolvexModemType", "--record", "/tmp/r",
                                "--fail", "5", "--fail", "8", "--drop-link", "--set",
                                "signalStrength=42", "--set", "macAddress=00:0d:4b:7a:21:c3",
                                "--set", "modemVersion=3.12", "--set", "driverDate=20061115"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->className, "halvorn_KolvexModemType");
    EXPECT_EQ(options->recordPath, "/tmp/r");
    EXPECT_EQ(options->failingMethods, (std::set<UInt32>{5, 8}));
    EXPECT_TRUE(options->dropLink);
    EXPECT_EQ(options->fixed.signalStrength, 42);
    EXPECT_EQ(options->fixed.macAddress,
              (std::array<UInt8, 6>{0x00, 0x0D, 0x4B, 0x7A, 0x21, 0xC3}));
    EXPECT_EQ(options->fixed.modemVersion, (std::array<UInt8, 2>{0x03, 0x12}));
    EXPECT_EQ(options->fixed.driverDate, "20061115");
    // With no arguments, every field keeps its default.
    EXPECT_EQ(Parse({})->className, "dunmere_Kolvex");
    // Any 32-bit strength, for showing how the application takes it.
    EXPECT_EQ(Parse({"--set", "signalStrength=2147483647"})->fixed.signalStrength, INT32_MAX);
    EXPECT_EQ(Parse({"--set", "signalStrength=-2147483648"})->fixed.signalStrength, INT32_MIN);
}

// Each row is one way of failing: a missing value, a class name IOIsValidClassName refuses, a
// method above 8, a --set with no '=', an unknown name, trailing characters, SInt32 overflow by
// one, five MAC pairs, a 13-character driver version, a five-digit modem date and a version
// without a dot.
TEST(ModemSimOptionsTest, RefusesWhatItCannotUse) {
    const Arguments rows[] = {
        {"--bogus"},
        {"--class"},
        {"--class", "../elsewhere"},
        {"--fail", "9"},
        {"--fail", "x"},
        {"--set", "signalStrength"},
        {"--set", "colour=red"},
        {"--set", "signalStrength=4x"},
        {"--set", "signalStrength=2147483648"},
        {"--set", "macAddress=00:0d:4b:7a:21"},
        {"--set", "driverVersion=1234567890123"},
        {"--set", "modemDate=06102"},
        {"--set", "modemVersion=3"},
    };
    for (const Arguments& row : rows) {
        std::string error;
        // The first and last arguments identify the failing row.
        EXPECT_FALSE(ParseModemSimOptions(row, error)) << row.front() << " " << row.back();
        // Every refusal must also explain itself.
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
