#pragma once
// The alert resource ('ALRT'), laid out as UModalAlerts.h gives.

#include "platform/powerplant/UModalAlerts.h"

#include <vector>

// Throws std::length_error for a text of more than 255 bytes.
std::vector<UInt8> AlertData(const SAlertData& inAlert);
