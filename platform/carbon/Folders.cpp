/*
 * Answers FindFolder only for the current user's Preferences folder. The path comes from the
 * preferences layer, FolderState tells what stands there, and only a missing folder is made, one
 * path prefix at a time, when the caller asks.
 */
#include "platform/carbon/Folders.h"

#include "platform/carbon/FileContents.h"
#include "platform/fileio/PreferencesFolders.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// noErr for a folder, dirNFErr for anything else in its place, fnfErr when nothing is there.
OSErr FolderState(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return ErrorFromErrno(errno);
    return S_ISDIR(status.st_mode) ? noErr : dirNFErr;
}

// Makes the folder and every missing folder above it.
OSErr MakeFolders(const std::string& path) {
    // Starting the search at 1 skips a leading slash. For "/a/b" the loop tries "/a", then, with
    // end at npos, the whole "/a/b".
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST) return ErrorFromErrno(error);
            // An existing prefix is accepted only if it is a folder. A file there gives dirNFErr.
            if (const OSErr state = FolderState(prefix); state != noErr) return state;
        }
        if (end == std::string::npos) return noErr;
    }
}

} // namespace

OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, std::string& foundPath) {
    if (vRefNum != kOnSystemDisk || folderType != kPreferencesFolderType) return paramErr;
    const auto folder = CurrentUserPreferencesFolder();
    if (!folder) return fnfErr;
    OSErr error = FolderState(*folder);
    // Only fnfErr leads to making folders. A dirNFErr is returned as it is, and the file in the
    // way is left untouched.
    if (error == fnfErr && createFolder) error = MakeFolders(*folder);
    if (error == noErr) foundPath = *folder;
    return error;
}
