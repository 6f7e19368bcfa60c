#pragma once
// The panes of each row of the link-info panel.

#include "resources/KolvexResourceIDs.h"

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
