#include "tools/modemsim/SettingLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

SettingLog::~SettingLog() {
    if (mFile >= 0) close(mFile);
}

bool SettingLog::Open(const std::string& path, std::string& error) {
    mFile = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (mFile < 0) error = "cannot open " + path + ": " + std::strerror(errno);
    return mFile >= 0;
}

void SettingLog::Record(const SettingRecord& setting) {
    if (mFile < 0) return;
    const std::string line =
        std::to_string(setting.item) + " " + std::to_string(setting.value) + "\n";
    // One write per line keeps lines whole for a reader; a lost line does not stop the driver.
    [[maybe_unused]] const ssize_t written = write(mFile, line.data(), line.size());
}
