#pragma once
// For benchmarks: a program run as a child process, with settings of its own in front of this
// process's environment and the standard descriptors it is given, stopped with the object.

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment; // "NAME=value", over this process's own
        int input = -1;                       // -1: /dev/null, for each of the three
        int output = -1;
        int errors = -1;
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
    // Ends it with SIGTERM, or SIGKILL when it is still there five seconds later; its exit
    // status, -1 when it did not exit by itself.
    int Stop();

private:
    pid_t mPid = -1;
    int mStatus = -1;
};
