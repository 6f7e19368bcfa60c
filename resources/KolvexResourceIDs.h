#pragma once
// The IDs of the application's resource file, in one place for the definitions that write it
// (resources/) and the application that reads it (app/): its resources, the panes inside its
// window and panels, and its menus' commands.

#include "platform/powerplant/LApplication.h" // the IDs the framework reads by its own names
#include "platform/powerplant/PP_Types.h"

// The main window and its class.
constexpr ResIDT kMainWindowID = 1500;
constexpr ClassIDT kMainWindowClassID = FourCC("GRAY");
constexpr PaneIDT kPanelSelectorPane = PaneIDT(FourCC("SMPT")); // its value message is the same
constexpr PaneIDT kPanelHostPane = PaneIDT(FourCC("PHST"));

// The panels the host shows, their root views, and the selector values that choose them.
constexpr ResIDT kLinkInfoPanelID = 2101; // selector value 1
constexpr ResIDT kSetupPanelID = 2102;    // selector value 2
constexpr ResIDT kAboutPanelID = 2104;    // selector value 3
constexpr PaneIDT kLinkInfoPanelRootPane = PaneIDT(FourCC("LNKP"));
constexpr PaneIDT kSetupPanelRootPane = PaneIDT(FourCC("BUTP"));
constexpr PaneIDT kAboutPanelRootPane = PaneIDT(FourCC("ABTP"));

// The link-info panel's rows.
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

// The setup panel's buttons: an ON and an OFF button for each display item, in DisplayItem
// order, then Apply and Reset. Each button's value message is its pane ID.
inline constexpr PaneIDT kItemOnButtonPanes[] = {
    PaneIDT(FourCC("ONB1")), PaneIDT(FourCC("ONB2")), PaneIDT(FourCC("ONB3")),
    PaneIDT(FourCC("ONB4")), PaneIDT(FourCC("ONB5"))};
inline constexpr PaneIDT kItemOffButtonPanes[] = {
    PaneIDT(FourCC("OFF1")), PaneIDT(FourCC("OFF2")), PaneIDT(FourCC("OFF3")),
    PaneIDT(FourCC("OFF4")), PaneIDT(FourCC("OFF5"))};
constexpr PaneIDT kApplyButtonPane = PaneIDT(FourCC("APPL"));
constexpr PaneIDT kResetButtonPane = PaneIDT(FourCC("RESE"));

// The About panel's versions and dates: the application's own, the driver's and the modem's.
constexpr PaneIDT kUtilityVersionPane = PaneIDT(FourCC("UVER"));
constexpr PaneIDT kUtilityDatePane = PaneIDT(FourCC("UDAT"));
constexpr PaneIDT kDriverVersionPane = PaneIDT(FourCC("SVER"));
constexpr PaneIDT kModemVersionPane = PaneIDT(FourCC("HVER"));
constexpr PaneIDT kDriverDatePane = PaneIDT(FourCC("SDAT"));
constexpr PaneIDT kModemDatePane = PaneIDT(FourCC("HDAT"));

// String lists.
constexpr ResIDT kVersionStringsID = 128; // item 1: the application's version
constexpr ResIDT kDateStringsID = 129;    // items 1-3: year, month, day
constexpr ResIDT kUndoStringsID = STRx_UndoEdit; // item 1: the Undo item's text

// The menu bar, its menus, and the commands of the Display and Help menus (the others are the
// framework's).
constexpr ResIDT kMenuBarID = MBAR_Standard;
constexpr ResIDT kAppleMenuID = MENU_Apple;
constexpr ResIDT kFileMenuID = 129;
constexpr ResIDT kEditMenuID = 130;
constexpr ResIDT kDisplayMenuID = 131;
constexpr ResIDT kHelpMenuID = 132;
// The display items' toggles.
constexpr CommandT cmd_SignalStrength = CommandT(FourCC("MUSS"));
constexpr CommandT cmd_LinkSpeed = CommandT(FourCC("MULS"));
constexpr CommandT cmd_FrameErrorRate = CommandT(FourCC("MUFR"));
constexpr CommandT cmd_CurrentDataRate = CommandT(FourCC("MUCR"));
constexpr CommandT cmd_TotalBytes = CommandT(FourCC("MUTB"));
constexpr CommandT cmd_ShowAll = CommandT(FourCC("DION"));
constexpr CommandT cmd_HideAll = CommandT(FourCC("DIOF"));
constexpr CommandT cmd_Help = CommandT(FourCC("HELP"));

constexpr ResIDT kAboutAlertID = ALRT_About;

// The Dock badge's pictures: an image and its mask for the absence of the modem, then for each
// signal level 0 (no signal) to 4: image kFirstLevelPictureID + 2n, mask one more.
constexpr ResIDT kNoModemPictureID = 129;
constexpr ResIDT kNoModemMaskID = 130;
constexpr ResIDT kFirstLevelPictureID = 131;
constexpr SInt32 kTopSignalLevel = 4; // excellent
constexpr ResIDT kLastPictureID = ResIDT(kFirstLevelPictureID + 2 * kTopSignalLevel + 1);
