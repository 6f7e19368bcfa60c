/*
 * Names a preferences file and looks up its folder. It opens the file as a resource fork on
 * demand, creating the folder and the file when they are missing. Closing restores the resource
 * file that was current before the open. The constructor only looks; OpenOrCreateResourceFork must
 * run before the fork is used, and CloseResourceFork or the destructor ends it.
 */
#include "platform/powerplant/LPreferencesFile.h"

#include "platform/powerplant/LException.h"

LPreferencesFile::LPreferencesFile(ConstStr255Param inFileName, bool inCreateFolder)
    : mFileName(inFileName != nullptr ? PascalStringView(inFileName) : std::string_view()) {
    std::string folder;
    // A failed lookup leaves mFolder empty, so the next open searches again and then reports the
    // error.
    if (FindFolder(kOnSystemDisk, kPreferencesFolderType,
                   inCreateFolder ? kCreateFolder : kDontCreateFolder, folder) == noErr)
        mFolder = std::move(folder);
}

LPreferencesFile::~LPreferencesFile() {
    CloseResourceFork();
}

SInt16 LPreferencesFile::OpenOrCreateResourceFork(SInt16 inPrivileges, OSType inCreator,
                                                  OSType inFileType, ScriptCode /*inScriptCode*/) {
    // Reopening keeps the saved former file, so closing restores the one current before the first
    // open.
    if (mRefNum != -1) {
        UseResFile(mRefNum);
        return mRefNum;
    }
    // Checked before the folder lookup: fsRdPerm + 7 is 8, above fsRdWrPerm (3), so it gives
    // paramErr even where the folder cannot be made.
    if (inPrivileges < fsCurPerm || inPrivileges > fsRdWrPerm) LException::Throw(paramErr);
    if (!mFolder) {
        std::string folder;
        const OSErr error =
            FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, folder);
        if (error != noErr) LException::Throw(error);
        mFolder = std::move(folder);
    }
    const std::string path = *mFolder + "/" + mFileName;
    // Read before opening, since OpenResFile makes the new file current.
    const ResFileRefNum former = CurResFile();
    const SInt8 permission = SInt8(inPrivileges);
    ResFileRefNum refNum = OpenResFile(path.c_str(), permission);
    if (refNum == -1 && ResError() == fnfErr) {
        CreateResFile(path.c_str(), inCreator, inFileType);
        // Another process may have made it in between: open what is there, never replace it.
        if (ResError() != noErr && ResError() != dupFNErr) LException::Throw(ResError());
        refNum = OpenResFile(path.c_str(), permission);
    }
    // Covers both the first open and the retry after creating.
    if (refNum == -1) LException::Throw(ResError());
    mRefNum = refNum;
    mFormerCurrent = former;
    return mRefNum;
}

void LPreferencesFile::CloseResourceFork() {
    if (mRefNum == -1) return;
    CloseResFile(mRefNum);
    mRefNum = -1;
    // Restores what was current before the fork was opened.
    UseResFile(mFormerCurrent);
}
