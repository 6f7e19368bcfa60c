/*
 * Parses 'ALRT' bytes into an alert's message and button title, and loads an alert by ID by
 * handing ParseAlert to ParseResource as the parser.
 */
#include "platform/powerplant/UModalAlerts.h"

#include "platform/powerplant/UByteReader.h"
#include "platform/powerplant/UResourceParser.h"

std::optional<SAlertData> UModalAlerts::ParseAlert(std::span<const UInt8> inBytes) {
    UByteReader reader(inBytes);
    SAlertData alert;
    if (!reader.ReadPString(alert.message) || !reader.ReadPString(alert.buttonTitle) ||
        !reader.AtEnd()) {
        return std::nullopt;
    }
    return alert;
}

SAlertData UModalAlerts::LoadAlert(ResIDT inAlertID) {
    return ParseResource(FourCC("ALRT"), inAlertID, &ParseAlert);
}
