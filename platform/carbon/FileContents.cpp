/*
 * Turns the errno results of fileio's whole-file read and atomic write into OSErr codes. Both
 * share ErrorFromErrno, and the read first handles two codes of its own.
 */
#include "platform/carbon/FileContents.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/BoundedFile.h"

#include <cerrno>

OSErr ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return fnfErr;
    case ENOTDIR:
        return dirNFErr;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return permErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EEXIST:
        return dupFNErr;
    case EISDIR:
        return notAFileErr;
    case ENOMEM:
        return memFullErr;
    default:
        // Any errno not listed, such as EIO, falls back to ioErr.
        return ioErr;
    }
}

OSErr ReadFileContents(const std::string& path, std::size_t maxSize, bool forWriting,
                       std::vector<UInt8>& contents) {
    const BoundedReadOptions options{
        .maxSize = maxSize, .followLinks = false, .forWriting = forWriting};
    switch (const int error = ReadFileBounded(path, options, contents)) {
    case 0:
        return noErr;
    // EFBIG is the file larger than maxSize, reported as a damaged file. EINVAL becomes
    // notAFileErr, the result for anything that is not a regular file.
    case EFBIG:
        return mapReadErr;
    case EINVAL:
        return notAFileErr;
    default:
        return ErrorFromErrno(error);
    }
}

OSErr WriteFileAtomically(const std::string& path, std::span<const UInt8> bytes, bool replace) {
    const int error = WriteFileAtomically(path, std::as_bytes(bytes), {.replace = replace});
    if (error == 0) return noErr;
    return ErrorFromErrno(error);
}
