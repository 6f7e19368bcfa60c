#pragma once
// Replacing a file so that a reader sees either the old or the new bytes, never a mix, and a
// crash leaves one of the two on disk.

#include <string>
#include <string_view>
#include <sys/stat.h>

// Writes bytes to a temporary file beside path, flushes it, renames it over path and flushes
// the folder. Creates missing folders. On success written describes the new file; on failure
// path is as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                         struct stat& written);
