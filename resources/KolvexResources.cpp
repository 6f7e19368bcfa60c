/*
 * Writes the string lists, the menu bar with its menus, and the About alert into an open writer.
 * WriteApplicationResources creates the writer for a path and runs every writer function in a
 * fixed sequence: the window, the three panels, these resources and the badge pictures. It closes
 * the file only at the end. Each function adds its own resources under IDs from the shared ID
 * header, so the sequence does not affect what a reader later finds.
 */
#include "resources/KolvexResources.h"

#include "tools/resourcebuilder/AlertData.h"
#include "tools/resourcebuilder/MenuData.h"

namespace kolvexres {
namespace {

constexpr char kAppleMenuTitle[] = "\x14";

void AddMenu(ResourceFileWriter& ioWriter, const SMenuData& inMenu) {
    // Each MENU resource is keyed by its own menuID, so the IDs listed in the MBAR find their
    // menus.
    ioWriter.AddResource(FourCC("MENU"), inMenu.menuID, MenuData(inMenu));
}

} // namespace

void WriteStringLists(ResourceFileWriter& ioWriter) {
    ioWriter.AddStringList(kVersionStringsID, {kApplicationVersion});
    // The year, month and day are separate items; the tests require each to be decimal digits
    // only.
    ioWriter.AddStringList(kDateStringsID, {kApplicationYear, kApplicationMonth, kApplicationDay});
    ioWriter.AddStringList(kUndoStringsID, {"Can't Undo"});
}

// Key equivalents are Ctrl+letter on the terminal: none of them is a letter that a terminal
// keeps for itself (C, H, I, J, M, Z).
void WriteMenus(ResourceFileWriter& ioWriter) {
    // The order of IDs in the MBAR is the left-to-right order of the menus.
    ioWriter.AddResource(
        FourCC("MBAR"), kMenuBarID,
        MenuBarData({kAppleMenuID, kFileMenuID, kEditMenuID, kDisplayMenuID, kHelpMenuID}));
    AddMenu(ioWriter, {kAppleMenuID, kAppleMenuTitle, {{"About Kolvex_Modem UTL...", cmd_About}}});
    AddMenu(ioWriter, {kFileMenuID,
                       "File",
                       {{"Close", cmd_Close, 'W'}, MenuSeparator(), {"Quit", cmd_Quit, 'Q'}}});
    AddMenu(ioWriter, {kEditMenuID, "Edit", {{"Undo", cmd_Undo}}});
    AddMenu(ioWriter, {kDisplayMenuID,
                       "Display",
                       {{"Signal Strength", cmd_SignalStrength, 'S'},
                        {"Link Speed", cmd_LinkSpeed, 'L'},
                        {"Frame Error Rate", cmd_FrameErrorRate, 'F'},
                        {"Current Data Rate", cmd_CurrentDataRate, 'R'},
                        {"Total Bytes", cmd_TotalBytes, 'T'},
                        MenuSeparator(),
                        {"Show All", cmd_ShowAll, 'A'},
                        {"Hide All", cmd_HideAll, 'N'}}});
    AddMenu(ioWriter, {kHelpMenuID, "Help", {{"Kolvex_Modem UTL Help", cmd_Help, 'G'}}});
}

void WriteAlert(ResourceFileWriter& ioWriter) {
    // The "\r" is the line break within the alert's message text.
    ioWriter.AddResource(FourCC("ALRT"), kAboutAlertID,
                         AlertData({std::string("Kolvex_Modem UTL ") + kApplicationVersion +
                                        "\rShows the link status of the Kolvex_Modem.",
                                    "OK"}));
}

void WriteApplicationResources(const std::string& inPath,
                               const ApplicationResourceOptions& inOptions) {
    // The writer opens or creates the file at inPath; nothing is written until Close at the end.
    ResourceFileWriter writer(inPath);
    WriteMainWindow(writer, inOptions.mainWindow);
    WriteLinkInfoPanel(writer, inOptions.linkInfoPanel);
    WriteSetupPanel(writer, inOptions.setupPanel);
    WriteAboutPanel(writer, inOptions.aboutPanel);
    WriteStringLists(writer);
    WriteMenus(writer);
    WriteAlert(writer);
    WriteBadgePictures(writer);
    writer.Close();
}

} // namespace kolvexres
