#pragma once
// Alerts read from 'ALRT' resources: the message (length byte + bytes), then the title of
// the button that dismisses the alert (length byte + bytes).

#include "platform/powerplant/PP_Types.h"

#include <optional>
#include <span>
#include <string>

struct SAlertData {
    std::string message;
    std::string buttonTitle;
};

class UModalAlerts {
public:
    // nullopt when the bytes are damaged.
    static std::optional<SAlertData> ParseAlert(std::span<const UInt8> inBytes);
    // Throws when the resource is missing or damaged.
    static SAlertData LoadAlert(ResIDT inAlertID);
};
