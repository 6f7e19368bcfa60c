#pragma once
// Runs the simulated modem driver as a child process, for tests and benchmarks. It publishes in
// the registry folder of this process's environment.

#include "platform/fileio/testing/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

class ModemSimProcess {
public:
    ModemSimProcess() = default;
    ~ModemSimProcess();
    ModemSimProcess(const ModemSimProcess&) = delete;
    ModemSimProcess& operator=(const ModemSimProcess&) = delete;

    // Starts the driver and waits, at most five seconds, until its service answers under
    // className. False when it exited or did not answer in time.
    bool Start(const std::vector<std::string>& arguments,
               const std::string& className = "dunmere_Kolvex");
    // Ends it with SIGTERM and returns its exit status (-1 when it did not exit normally or had
    // to be killed).
    int Stop();
    // Ends it with SIGKILL, as a crash would: its socket stays behind.
    void Kill();
    // Stops it with SIGSTOP, as a hung driver: connections are still taken, calls not answered.
    void Hang();

private:
    std::unique_ptr<ChildProcess> mProcess;
    bool mHung = false;
};

struct ModemSimRun {
    int exitStatus = -1;
    std::string errorOutput;
};

// Runs the driver with arguments that make it stop by itself (--help, or a refusal).
ModemSimRun RunModemSimToExit(const std::vector<std::string>& arguments);
