#pragma once
// The setting writes the driver received, one "item value" line each, written at once so that a
// test can read them while the driver runs.

#include "driverlink/StatusRecords.h"

#include <string>

class SettingLog {
public:
    SettingLog() = default;
    ~SettingLog();
    SettingLog(const SettingLog&) = delete;
    SettingLog& operator=(const SettingLog&) = delete;

    // Appends to the file at path, created when missing. False with the reason in error.
    bool Open(const std::string& path, std::string& error);
    void Record(const SettingRecord& setting);

private:
    int mFile = -1;
};
