#pragma once
// For benchmarks: the system calls that a running process makes over a span, all its threads
// together, as strace traces them attached to it.

#include "platform/fileio/testing/ChildProcess.h"
#include "platform/fileio/testing/StraceLog.h"

#include <memory>
#include <optional>
#include <string>

class SyscallTrace {
public:
    explicit SyscallTrace(pid_t pid);
    ~SyscallTrace();
    SyscallTrace(const SyscallTrace&) = delete;
    SyscallTrace& operator=(const SyscallTrace&) = delete;

    // Detaches and counts the calls made since attaching; nothing when strace is missing or
    // could not attach.
    std::optional<SyscallCounts> Finish();

private:
    std::string mOutput;
    std::unique_ptr<ChildProcess> mStrace;
};
