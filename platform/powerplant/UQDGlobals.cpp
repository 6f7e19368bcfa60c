#include "platform/powerplant/UQDGlobals.h"

#include "platform/fileio/EnvironmentVariable.h"
#include "platform/powerplant/UScreenState.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kResourcesVariable = "KOLVEX_APPLICATION_RESOURCES";

// The file the variable names, else "<executable>.rsrc" beside the executable; "" when the
// executable cannot be found.
std::string ApplicationResourcePath() {
    if (auto named = EnvironmentVariable(kResourcesVariable)) return *named;
    char executable[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) return {};
    return std::string(executable, std::size_t(length)) + ".rsrc";
}

} // namespace

void UQDGlobals::InitializeToolbox() {
    if (sInitialized) return;
    sInitialized = true;
    if (const std::string path = ApplicationResourcePath(); !path.empty())
        sApplicationResFile = OpenResFile(path.c_str(), fsRdPerm);
    // Nothing has been drawn yet: the first pass of the event loop presents everything.
    UScreenState::Invalidate();
}
