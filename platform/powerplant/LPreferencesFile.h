#pragma once
// A file in the current user's Preferences folder (carbon/Folders.h), opened as a resource
// file for the time the object lives.

#include "platform/carbon/Folders.h"
#include "platform/carbon/Resources.h"

#include <optional>
#include <string>

using ScriptCode = SInt16;
enum : ScriptCode {
    smSystemScript = -1,
};

class LPreferencesFile {
public:
    // Names inFileName (length-prefixed) in the Preferences folder. The folder is looked up,
    // and made when missing only with inCreateFolder; no error is reported: when it is not
    // found, only the name is held and OpenOrCreateResourceFork looks again.
    explicit LPreferencesFile(ConstStr255Param inFileName, bool inCreateFolder = false);
    // Closes the resource fork when it is open (writing its changes when it was opened for
    // writing; failures are not reported) and makes the file current before the opening
    // current again, so lookups find the application's resources as before.
    ~LPreferencesFile();
    LPreferencesFile(const LPreferencesFile&) = delete;
    LPreferencesFile& operator=(const LPreferencesFile&) = delete;

    // Opens the file with inPrivileges (fsRdPerm 1 read only, fsWrPerm 2 write, fsRdWrPerm 3)
    // and makes it the current resource file; returns its reference number. Makes the
    // Preferences folder first when the constructor did not find it. A missing file (fnfErr) is
    // created as an empty resource file, then opened; a file that exists is never replaced.
    // Throws LException with the system error code on any other failure (permErr for a file
    // that may not be opened with the access asked, mapReadErr for a damaged one). When the
    // fork is open already, it is made current again and its number returned.
    SInt16 OpenOrCreateResourceFork(SInt16 inPrivileges, OSType inCreator, OSType inFileType,
                                    ScriptCode inScriptCode);
    // Closes the fork now (as the destructor does); nothing when it is not open.
    void CloseResourceFork();

    // The open fork's reference number, or -1.
    SInt16 GetResourceForkRefNum() const { return mRefNum; }

private:
    std::string mFileName;
    std::optional<std::string> mFolder;
    SInt16 mRefNum = -1;
    SInt16 mFormerCurrent = 0;
};
