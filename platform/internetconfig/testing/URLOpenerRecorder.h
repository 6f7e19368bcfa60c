#pragma once
// For tests: an opener program that records its process ID and the arguments it was started
// with, then runs the shell command "then" (empty: ends at once), named by KOLVEX_URL_OPENER for
// as long as the object lives.

#include "platform/fileio/testing/ScopedEnvironmentVariable.h"
#include "platform/fileio/testing/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class URLOpenerRecorder {
public:
    explicit URLOpenerRecorder(const std::string& then = "") {
        // The process ID, then one line per argument; the move makes the record appear whole.
        std::ofstream(mProgram) << "#!/bin/sh\nprintf '%s\\n' $$ \"$@\" > \"$0.part\" && "
                                   "mv \"$0.part\" \"$0.out\"\n"
                                << then << "\n";
        std::filesystem::permissions(mProgram, std::filesystem::perms::owner_all);
    }
    URLOpenerRecorder(const URLOpenerRecorder&) = delete;
    URLOpenerRecorder& operator=(const URLOpenerRecorder&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }

    // The arguments of the opener's next run, once it has recorded them; nullopt when it has
    // not within the timeout.
    std::optional<std::vector<std::string>>
    WaitForArguments(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto record = WaitForRecord(timeout);
        if (!record) return std::nullopt;
        return std::vector<std::string>(record->begin() + 1, record->end());
    }

    // The process ID of the opener's next run, once it has recorded it; -1 when it has not
    // within the timeout.
    pid_t WaitForProcessID(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto record = WaitForRecord(timeout);
        return record ? pid_t(std::stol(record->front())) : -1;
    }

private:
    std::optional<std::vector<std::string>> WaitForRecord(std::chrono::milliseconds timeout) {
        const std::filesystem::path record = mFolder / "opener.out";
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!std::filesystem::exists(record)) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::filesystem::remove(record);
        return lines;
    }

    TemporaryFolder mTemporaryFolder{"kolvex-opener"};
    const std::filesystem::path mFolder = mTemporaryFolder.Path();
    const std::filesystem::path mProgram = mFolder / "opener";
    ScopedEnvironmentVariable mVariable{"KOLVEX_URL_OPENER", mProgram.string()};
};
