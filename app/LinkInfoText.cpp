/*
 * Turns the driver's raw status fields into the link-info panel's texts and numbers, each function
 * standing alone with no shared state. SignalText builds on SignalLevelOf and SignalPercentage,
 * and LinkSpeedText on SignedDecimalText; every text is formatted with snprintf into a fixed local
 * buffer.
 */
#include "app/LinkInfoText.h"

#include <cmath>
#include <cstdio>

std::optional<std::string> TerminalIDText(const UInt8* inMacAddress) {
    const UInt32 high = (UInt32(inMacAddress[0]) << 24) | (UInt32(inMacAddress[1]) << 16) |
                        (UInt32(inMacAddress[2]) << 8) | UInt32(inMacAddress[3]);
    const int low = (int(inMacAddress[4]) << 8) | int(inMacAddress[5]);
    // For example, bytes 00 0B 4F 12 34 56 give high 741138 and low 13398, hence
    // "000074113813398".
    if (high == 0 && low == 0) return std::nullopt;
    // 10 digits hold 4294967295, 5 digits hold 65535.
    char text[16];
    std::snprintf(text, sizeof text, "%010u%05d", unsigned(high), low);
    return std::string(text);
}

std::string LinkStatusText(SInt32 inLinkStatus) {
    switch (inLinkStatus) {
    case 0:
        return "Connect";
    case 1:
        return "No Connect";
    default:
        return {};
    }
}

std::string LinkSpeedText(const char* inCaption, SInt32 inSpeed) {
    return inCaption + SignedDecimalText(inSpeed);
}

double FrameErrorRate(UInt32 inFrameOkCount, UInt32 inFrameTotalCount) {
    const double ratio = double(inFrameOkCount) / double(inFrameTotalCount);
    // A total of 0 gives NaN for 0 ok frames and +infinity otherwise, and both fall to 0; 990 of
    // 1000 gives a ratio of 0.99 and a rate of 1.00.
    if (std::isnan(ratio) || ratio < 0.0 || ratio > 1.0) return 0.0;
    return (1.0 - ratio) * 100.0;
}

std::string FrameErrorRateText(double inRate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", inRate);
    return text;
}

SignalLevel SignalLevelOf(SInt32 inSignalStrength) {
    // Out-of-range strengths are caught first, so 101 and negatives stay at level 0; 25, 50 and 75
    // each open the next level.
    if (inSignalStrength <= 0 || inSignalStrength > 100) return 0;
    if (inSignalStrength < 25) return 1;
    if (inSignalStrength < 50) return 2;
    if (inSignalStrength < 75) return 3;
    return 4;
}

SInt32 SignalPercentage(SInt32 inSignalStrength) {
    return SignalLevelOf(inSignalStrength) == 0 ? 0 : inSignalStrength;
}

std::string SignalText(SInt32 inSignalStrength) {
    // Indexed by the level, which SignalLevelOf keeps within 0 to 4.
    static constexpr const char* kWords[] = {"No Signal", "Poor", "Fair", "Good", "Excellent"};
    return std::string(kWords[SignalLevelOf(inSignalStrength)]) + " (" +
           SignedDecimalText(SignalPercentage(inSignalStrength)) + "%)";
}

UInt32 DataRate(UInt32 inByteCount, UInt32 inPreviousByteCount) {
    // A wrap counts one byte less than the modular difference: previous 4294967040 and current 256
    // give 255 + 256 = 511 bytes, so 4088 bits, which is 3 units.
    const UInt32 bytes = inByteCount >= inPreviousByteCount
                             ? inByteCount - inPreviousByteCount
                             : UInt32(0xFFFFFFFFu - inPreviousByteCount + inByteCount);
    // The product wraps at 2^32: 536870912 bytes give 0.
    return UInt32(bytes * 8u) / 1024u;
}

std::string SignedDecimalText(SInt32 inValue) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(inValue));
    return text;
}

std::string UnsignedDecimalText(UInt32 inValue) {
    char text[16];
    // The cast to unsigned long makes the value match %lu whatever type UInt32 is.
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(inValue));
    return text;
}
