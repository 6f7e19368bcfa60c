/*
 * Sums, over every thread listed under /proc/<pid>/task, the processor time from each thread's
 * schedstat and the voluntary context switches from its status file. A missing task folder, or any
 * thread whose files cannot be read or parsed, makes the whole result nothing.
 */
#include "platform/fileio/testing/ProcessUsage.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The first field of schedstat: nanoseconds on a processor.
bool AddRunTime(const std::filesystem::path& task, ProcessUsage& usage) {
    std::ifstream in(task / "schedstat");
    unsigned long long nanoseconds = 0;
    if (!(in >> nanoseconds)) return false;
    // Example: 2500000000 nanoseconds adds 2.5 seconds.
    usage.cpuSeconds += double(nanoseconds) / 1e9;
    return true;
}

bool AddSleeps(const std::filesystem::path& task, ProcessUsage& usage) {
    std::ifstream in(task / "status");
    constexpr std::string_view kKey = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, kKey.size(), kKey) == 0) {
            usage.sleeps += std::stol(line.substr(kKey.size()));
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ProcessUsage> ProcessUsage::Of(pid_t pid) {
    ProcessUsage usage;
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) return std::nullopt;
    for (const std::filesystem::directory_entry& task : tasks)
        if (!AddRunTime(task.path(), usage) || !AddSleeps(task.path(), usage)) return std::nullopt;
    return usage;
}
