/*
 * Checks that ParseAlert reads both length-prefixed strings and rejects empty, short and overlong
 * input. Loading an absent alert ID must throw LException with resNotFound.
 */
#include "platform/powerplant/UModalAlerts.h"

#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

TEST(UModalAlertsTest, ParsesTheMessageAndTheButtonTitle) {
    const auto alert = UModalAlerts::ParseAlert(Bytes{3, 'H', 'i', '!', 2, 'O', 'K'});
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "Hi!");
    EXPECT_EQ(alert->buttonTitle, "OK");
}

TEST(UModalAlertsTest, ADamagedAlertIsAnError) {
    for (const Bytes& damaged : {Bytes{}, Bytes{3, 'H', 'i'}, Bytes{3, 'H', 'i', '!'},
                                 Bytes{3, 'H', 'i', '!', 2, 'O', 'K', 0}}) {
        EXPECT_FALSE(UModalAlerts::ParseAlert(damaged)) << damaged.size() << " bytes";
    }
}

TEST(UModalAlertsTest, LoadingAMissingAlertThrows) {
    try {
        // This test opens no resource file holding ID 30000, so the load has to throw before
        // returning.
        UModalAlerts::LoadAlert(30000);
        FAIL() << "no exception";
    } catch (const LException& exception) {
        EXPECT_EQ(exception.GetErrorCode(), resNotFound);
    }
}

} // namespace
