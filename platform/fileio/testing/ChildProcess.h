#pragma once
// For tests and benchmarks: a program run as a child process, with settings of its own in front
// of this process's environment and the standard descriptors it is given, stopped with the object.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    static constexpr int kNull = -1;      // a standard descriptor on /dev/null
    static constexpr int kInherited = -2; // a standard descriptor shared with this process

    struct Options {
        std::vector<std::string> environment; // "NAME=value", over this process's own
        int input = kNull;                    // a descriptor, kNull or kInherited, for each
        int output = kNull;
        int errors = kNull;
        bool newSession = false; // a session of its own, for a program on a terminal of its own
    };

    // arguments[0] is the program's path, or a name looked up in $PATH. Throws
    // std::runtime_error when it cannot be started.
    ChildProcess(std::vector<std::string> arguments, const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return mPid; }
    // False once it has ended.
    bool Running();
    // Sends it a signal; false once it has ended.
    bool Signal(int signal);
    // Waits for it to end by itself, and kills it when it is still there after the limit; its
    // exit status, -1 when it did not exit normally.
    int Wait(std::chrono::milliseconds limit);
    // Ends it with SIGTERM, or SIGKILL when it is still there five seconds later; its exit
    // status as Wait gives it.
    int Stop();
    // Ends it with SIGKILL, as a crash would.
    void Kill();

private:
    pid_t mPid = -1;
    int mStatus = -1;
};
