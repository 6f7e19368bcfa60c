#pragma once
// For tests that a large file was refused without being read: the most memory this process
// has held so far, which grows by the size of any buffer filled.

#include <sys/resource.h>

inline long PeakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
