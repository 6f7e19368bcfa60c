#pragma once
// The texts and numbers of the link-info panel, worked out from the driver's status fields.
// Pure: no panes, no window.

#include "app/DisplayFlags.h"
#include "platform/carbon/CarbonTypes.h"

#include <optional>
#include <string>

// The locally administered bit of an IEEE 802 address; the terminal ID is shown without it.
constexpr UInt8 kLocallyAdministeredBit = 0x02;

// The 15 digits of the terminal ID from the six bytes of the MAC address: bytes 0-3 as a
// big-endian number in 10 digits, then bytes 4-5 in 5 digits. None when both parts are zero:
// the pane then keeps what it shows.
std::optional<std::string> TerminalIDText(const UInt8* inMacAddress);

// "Connect" for 0, "No Connect" for 1, the empty text for any other status.
std::string LinkStatusText(SInt32 inLinkStatus);

// The link-speed captions, also shown alone while the item is hidden.
inline constexpr const char* kLinkSpeedDownCaption = "DOWN:";
inline constexpr const char* kLinkSpeedUpCaption = "UP:";
// The caption followed by the speed in signed decimal.
std::string LinkSpeedText(const char* inCaption, SInt32 inSpeed);

// The share of frames that were not ok, in percent: 0 when the ratio is not a number, below
// 0 or above 1 (no frames at all, or more ok frames than frames).
double FrameErrorRate(UInt32 inFrameOkCount, UInt32 inFrameTotalCount);
// Two decimals, a blank and a percent sign: "1.00 %".
std::string FrameErrorRateText(double inRate);

// 0 no signal (0 or below, or above 100), then 1 to 4 for the quarters of 1 to 100.
SignalLevel SignalLevelOf(SInt32 inSignalStrength);
// The strength for the text and the bar: 0 where there is no signal.
SInt32 SignalPercentage(SInt32 inSignalStrength);
// The level's word and the percentage: "Good (60%)", "No Signal (0%)".
std::string SignalText(SInt32 inSignalStrength);

// The bytes counted since the previous poll, in units of 1024 bits, all in unsigned 32-bit
// arithmetic: a counter that went down is taken to have wrapped at 4294967295, and the
// product by 8 wraps too.
UInt32 DataRate(UInt32 inByteCount, UInt32 inPreviousByteCount);

// Decimal texts: signed for the data rate, unsigned for the byte counters.
std::string SignedDecimalText(SInt32 inValue);
std::string UnsignedDecimalText(UInt32 inValue);
