/*
 * Encodes an alert as two length-prefixed strings: the message, then the button title.
 */
#include "tools/resourcebuilder/AlertData.h"

#include "tools/resourcebuilder/PaneData.h"

std::vector<UInt8> AlertData(const SAlertData& inAlert) {
    std::vector<UInt8> bytes;
    AppendPString(bytes, inAlert.message);
    AppendPString(bytes, inAlert.buttonTitle);
    return bytes;
}
