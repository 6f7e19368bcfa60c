/*
 * Attaches strace to a running process, writing the trace into a fresh temporary file. Finish
 * stops strace, counts the calls in that file with CountTracedCalls, and removes the file. The
 * destructor calls Finish, so the file and the strace process go with the object even when no
 * counts were asked for.
 */
#include "platform/fileio/testing/SyscallTrace.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

SyscallTrace::SyscallTrace(pid_t pid) {
    std::string pattern = std::filesystem::temp_directory_path() / "kolvex-strace-XXXXXX";
    const int fd = mkstemp(pattern.data());
    // Without a temporary file, mStrace stays empty and Finish gives nothing.
    if (fd < 0) return;
    // mkstemp here only reserves a name; strace opens the file itself through -o.
    close(fd);
    mOutput = pattern;
    try {
        // -f follows every thread of the process, and -p attaches to the running process instead
        // of starting one.
        mStrace = std::make_unique<ChildProcess>(std::vector<std::string>{"strace", "-f", "-qq",
                                                                          "-o", mOutput, "-p",
                                                                          std::to_string(pid)},
                                                 ChildProcess::Options{});
    } catch (const std::runtime_error&) {
        // No strace: nothing counted.
        std::filesystem::remove(mOutput);
    }
}

SyscallTrace::~SyscallTrace() {
    Finish();
}

std::optional<SyscallCounts> SyscallTrace::Finish() {
    if (!mStrace) return std::nullopt;
    // One that ended by itself could not attach.
    const bool attached = mStrace->Running();
    // strace detaches on SIGTERM.
    mStrace->Stop();
    // With mStrace empty, a second Finish, or the destructor's, returns at once.
    mStrace.reset();
    std::optional<SyscallCounts> counts;
    if (attached) {
        std::ifstream in(mOutput);
        counts = CountTracedCalls(in);
    }
    std::filesystem::remove(mOutput);
    return counts;
}
