#include "platform/internetconfig/URLOpener.h"

#include "platform/fileio/EnvironmentVariable.h"
#include "platform/internetconfig/InternetConfig.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kOpenerVariable = "KOLVEX_URL_OPENER";
constexpr const char* kDefaultOpener = "xdg-open";

// Spawn settings released on every way out.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&mActions);
        posix_spawnattr_init(&mAttributes);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&mAttributes);
        posix_spawn_file_actions_destroy(&mActions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // The event loop may block or ignore signals that the opener must get as usual.
    bool Prepare() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        const short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP;
        return posix_spawn_file_actions_addopen(&mActions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&mActions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_adddup2(&mActions, 1, 2) == 0 &&
               posix_spawnattr_setsigmask(&mAttributes, &none) == 0 &&
               posix_spawnattr_setsigdefault(&mAttributes, &all) == 0 &&
               posix_spawnattr_setpgroup(&mAttributes, 0) == 0 &&
               posix_spawnattr_setflags(&mAttributes, flags) == 0;
    }

    const posix_spawn_file_actions_t* Actions() const { return &mActions; }
    const posix_spawnattr_t* Attributes() const { return &mAttributes; }

private:
    posix_spawn_file_actions_t mActions;
    posix_spawnattr_t mAttributes;
};

// Waits for the opener on a thread of its own, which reaps it the moment it ends; an opener
// that hangs holds up nobody. The thread blocks every signal, so that they still reach the
// event loop. A SIGCHLD handler is no choice: any handled signal breaks off the driver's socket
// reads, which carry a timeout and so are never restarted.
void ReapWhenEnded(pid_t pid) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the opener runs all the same, and stays unreaped.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace

OSStatus StartURLOpener(const std::string& url) {
    const std::string opener = EnvironmentVariable(kOpenerVariable).value_or(kDefaultOpener);
    SpawnSettings settings;
    if (!settings.Prepare()) return icInternalErr;
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener.c_str(), settings.Actions(), settings.Attributes(),
                                   argv, environ);
    if (error == ENOENT) return fnfErr;
    if (error != 0) return icInternalErr;
    ReapWhenEnded(pid);
    return noErr;
}
