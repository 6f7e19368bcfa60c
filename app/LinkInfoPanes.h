#pragma once
// The pane IDs of the link-info panel's rows and of the About panel's driver and modem data.

#include "powerplant/PP_Types.h"

constexpr PaneIDT kTerminalIDPane = PaneIDT(FourCC("UTID"));
constexpr PaneIDT kLinkStatusPane = PaneIDT(FourCC("LIST"));

constexpr PaneIDT kSignalCaptionPane = PaneIDT(FourCC("STS1"));
constexpr PaneIDT kSignalTextPane = PaneIDT(FourCC("STS2"));
constexpr PaneIDT kSignalBarPane = PaneIDT(FourCC("STS3"));

constexpr PaneIDT kLinkSpeedCaptionPane = PaneIDT(FourCC("STL1"));
constexpr PaneIDT kLinkSpeedDownPane = PaneIDT(FourCC("STL2"));
constexpr PaneIDT kLinkSpeedUpPane = PaneIDT(FourCC("STL3"));

constexpr PaneIDT kFrameErrorCaptionPane = PaneIDT(FourCC("STF1"));
constexpr PaneIDT kFrameErrorRatePane = PaneIDT(FourCC("STF2"));

constexpr PaneIDT kDataRateCaptionPane = PaneIDT(FourCC("CDR1"));
constexpr PaneIDT kDataRateDownCaptionPane = PaneIDT(FourCC("CDR2"));
constexpr PaneIDT kDataRateUpCaptionPane = PaneIDT(FourCC("CDR3"));
constexpr PaneIDT kDataRateDownPane = PaneIDT(FourCC("CDR4"));
constexpr PaneIDT kDataRateUpPane = PaneIDT(FourCC("CDR5"));

constexpr PaneIDT kTotalByteCaptionPane = PaneIDT(FourCC("TOB1"));
constexpr PaneIDT kTotalByteDownCaptionPane = PaneIDT(FourCC("TOB2"));
constexpr PaneIDT kTotalByteDownPane = PaneIDT(FourCC("TOB3"));
constexpr PaneIDT kTotalByteUpPane = PaneIDT(FourCC("TOB4"));

// Every pane of a display item's row, in the order in which they are disabled and enabled.
inline constexpr PaneIDT kSignalStrengthRow[] = {kSignalCaptionPane, kSignalTextPane,
                                                 kSignalBarPane};
inline constexpr PaneIDT kLinkSpeedRow[] = {kLinkSpeedCaptionPane, kLinkSpeedDownPane,
                                            kLinkSpeedUpPane};
inline constexpr PaneIDT kFrameErrorRateRow[] = {kFrameErrorCaptionPane, kFrameErrorRatePane};
inline constexpr PaneIDT kCurrentDataRateRow[] = {kDataRateCaptionPane, kDataRateDownCaptionPane,
                                                  kDataRateUpCaptionPane, kDataRateDownPane,
                                                  kDataRateUpPane};
inline constexpr PaneIDT kTotalByteRow[] = {kTotalByteCaptionPane, kTotalByteDownCaptionPane,
                                            kTotalByteDownPane, kTotalByteUpPane};

// The About panel's driver and modem versions and dates.
constexpr PaneIDT kDriverVersionPane = PaneIDT(FourCC("SVER"));
constexpr PaneIDT kModemVersionPane = PaneIDT(FourCC("HVER"));
constexpr PaneIDT kDriverDatePane = PaneIDT(FourCC("SDAT"));
constexpr PaneIDT kModemDatePane = PaneIDT(FourCC("HDAT"));
