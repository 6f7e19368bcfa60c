#pragma once
// The application's resource file: the main window, its three panels, the string lists, the
// menus, the About alert and the Dock badge pictures. Each function writes its resources into
// an open writer; the option structs make the variants that tests need (a window without its
// selector, a setup panel without one button, a pane of another class) from the same
// definitions.

#include "platform/powerplant/PP_Types.h"
#include "resources/KolvexResourceIDs.h"
#include "tools/resourcebuilder/ResourceFileWriter.h"

#include <string>

namespace kolvexres {

constexpr int kBadgeSize = 128; // pixels, wide and high

inline constexpr const char* kWindowTitle = "Kolvex_Modem UTL";

// What the About panel shows of the application itself.
inline constexpr const char* kApplicationVersion = "1.0.0";
inline constexpr const char* kApplicationYear = "2026";
inline constexpr const char* kApplicationMonth = "12";
inline constexpr const char* kApplicationDay = "15";

struct MainWindowOptions {
    ClassIDT windowClass = kMainWindowClassID;
    bool withSelector = true;   // the panel selector SMPT
    bool withHost = true;       // the panel host PHST
    bool showOnCreation = true; // windAttr_ShowNew
    SInt32 selectorValue = 1;
};

// For all three panels. A pane ID of 0 changes nothing.
struct PanelOptions {
    PaneIDT omittedPane = 0;  // left out of the panel
    PaneIDT replacedPane = 0; // written with replacementClass instead of its own class
    ClassIDT replacementClass = FourCC("view"); // one of view, stxt, pbar, bevl
};

// Everything of the resource file, for tests that need a whole variant file.
struct ApplicationResourceOptions {
    MainWindowOptions mainWindow;
    PanelOptions linkInfoPanel;
    PanelOptions setupPanel;
    PanelOptions aboutPanel;
};

void WriteMainWindow(ResourceFileWriter& ioWriter, const MainWindowOptions& inOptions = {});
void WriteLinkInfoPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions = {});
void WriteSetupPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions = {});
void WriteAboutPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions = {});
// STR# 128, 129 and 151.
void WriteStringLists(ResourceFileWriter& ioWriter);
// MBAR 128 and its MENUs.
void WriteMenus(ResourceFileWriter& ioWriter);
// ALRT 128.
void WriteAlert(ResourceFileWriter& ioWriter);
// PICT 129-140, from the PNG sources (throws std::runtime_error when one cannot be read).
void WriteBadgePictures(ResourceFileWriter& ioWriter);
// The PNG source of image picture inImageID (129, 131, ..., 139); its mask is made from the
// same file.
std::string BadgeSourcePath(ResIDT inImageID);

// Writes all of the above into the file at inPath (created when missing) and closes it.
// Throws std::runtime_error when the file cannot be written.
void WriteApplicationResources(const std::string& inPath,
                               const ApplicationResourceOptions& inOptions = {});

} // namespace kolvexres
