#pragma once
// An X server of a test's own: Xvfb on a free display, stopped with the object.

#include <string>
#include <sys/types.h>
#include <vector>

class XvfbServer {
public:
    // Throws std::runtime_error, saying what to install, when Xvfb is missing or does not start.
    // screen: width x height x depth; options go to Xvfb as they are (such as
    // "-extension", "MIT-SHM" for a server without it).
    explicit XvfbServer(const std::string& screen = "1024x768x24",
                        const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The display name, such as ":3".
    const std::string& Display() const { return mDisplay; }

private:
    // False when the display number is taken.
    bool Start(const std::string& screen, const std::vector<std::string>& options, int number);

    pid_t mPid = -1;
    std::string mDisplay;
};
