#pragma once
// For benchmarks: a program on a pseudo-terminal of its own, as in a terminal window: its
// standard descriptors are the terminal, what it writes is read away at once (and the last of
// it kept), and keys can be typed into it.

#include "platform/fileio/testing/ChildProcess.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class ProgramOnPty {
public:
    // Throws std::runtime_error when there is no terminal or the program cannot start.
    ProgramOnPty(std::vector<std::string> arguments, std::vector<std::string> environment, int rows,
                 int columns);
    ~ProgramOnPty();
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    ChildProcess& Process() { return *mProcess; }
    // Bytes as the terminal sends them, e.g. "\x17" for Ctrl+W.
    void Type(std::string_view bytes);
    // Whether the text came in what the program wrote since the last call.
    bool Wrote(std::string_view text);

private:
    void Drain();

    int mMaster = -1;
    std::unique_ptr<ChildProcess> mProcess;
    std::mutex mLock;
    std::string mOutput; // since the last Wrote, its last 64 KB
    std::thread mDrainer;
};
