#pragma once
// For benchmarks: the system calls in a trace as strace writes it, one call a line
// ("name(arguments) = result", after the process ID when it follows threads).

#include <istream>
#include <map>
#include <string>
#include <string_view>

struct SyscallCounts {
    std::map<std::string, long> calls; // by name
    // Calls of poll, select and the sleeps whose timeout is not zero: the times the process may
    // have gone to sleep waiting (a zero timeout only looks).
    long waits = 0;

    long Calls(std::string_view name) const;
    long AllCalls() const;
};

SyscallCounts CountTracedCalls(std::istream& trace);
