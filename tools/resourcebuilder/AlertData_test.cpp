/*
 * Checks the exact alert bytes, that UModalAlerts parses them back with the button title, and that
 * a 256-byte message throws length_error.
 */
#include "tools/resourcebuilder/AlertData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(AlertDataTest, EncodesWhatTheFrameworkParsesBack) {
    const auto bytes = AlertData(SAlertData{"Hi", "OK"});
    EXPECT_EQ(bytes, (std::vector<UInt8>{2, 'H', 'i', 2, 'O', 'K'}));
    const auto alert = UModalAlerts::ParseAlert(bytes);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttonTitle, "OK");
    EXPECT_THROW(AlertData(SAlertData{std::string(256, 'x'), "OK"}), std::length_error);
}

} // namespace
