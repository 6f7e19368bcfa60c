#pragma once
// Whole-file reads and crash-safe whole-file writes (fileio's), with OSErr results.

#include "platform/carbon/CarbonTypes.h"

#include <span>
#include <string>
#include <vector>

// The OSErr for an errno value of a file operation.
OSErr ErrorFromErrno(int error);

// Reads the regular file at path, not following a final symbolic link; anything else is
// notAFileErr. A file larger than maxSize cannot hold what the caller reads, so it fails as
// damaged (mapReadErr) before it is read. forWriting also asks that the file itself may be
// written, so a file that may only be read fails with permErr.
OSErr ReadFileContents(const std::string& path, std::size_t maxSize, bool forWriting,
                       std::vector<UInt8>& contents);

// Writes bytes to a temporary file beside path, flushes it and moves it into place, then
// flushes the folder: path holds either its old content or the new, never a mix. replace
// false creates path and fails with dupFNErr when it exists. On failure path is untouched.
OSErr WriteFileAtomically(const std::string& path, std::span<const UInt8> bytes, bool replace);
