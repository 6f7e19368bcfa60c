#pragma once
// Folder Manager: the place of the system's special folders. Only the current user's
// Preferences folder is known here; it is the folder the CoreFoundation layer keeps the
// current user's preferences in (fileio/PreferencesFolders.h).

#include "platform/carbon/CarbonTypes.h"

#include <string>

enum : SInt16 {
    kOnSystemDisk = -32768, // the disk the system runs from
};

enum : OSType {
    kPreferencesFolderType = FourCC("pref"),
};

enum : Boolean {
    kDontCreateFolder = 0,
    kCreateFolder = 1,
};

// The folder of folderType on vRefNum as a path, without a trailing "/". With
// kCreateFolder a missing folder is made (and the folders above it, mode 0777 less the umask).
// noErr and foundPath set; fnfErr when the folder is missing and is not to be made, or no home
// folder is known; dirNFErr when something that is not a folder stands in its place or in the
// place of a folder above it; permErr or dskFulErr when it cannot be made; paramErr for a
// vRefNum other than kOnSystemDisk or another folder type. foundPath is untouched on failure.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, std::string& foundPath);
