#pragma once
// For benchmarks: what the kernel has counted for a running process so far, its threads
// together, read from /proc.

#include <optional>
#include <sys/types.h>

struct ProcessUsage {
    double cpuSeconds = 0; // time it ran on a processor, to the nanosecond
    long sleeps = 0;       // voluntary context switches: the times it waited and was woken

    // Nothing when the process is gone.
    static std::optional<ProcessUsage> Of(pid_t pid);

    ProcessUsage operator-(const ProcessUsage& earlier) const {
        return {cpuSeconds - earlier.cpuSeconds, sleeps - earlier.sleeps};
    }
};
