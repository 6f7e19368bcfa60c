#pragma once
// For tests of permissions, which do not bind root: runs checks in a forked child that first
// drops to the unprivileged user nobody when the tests run as root, and tells the parent which
// check failed. The child reports over a pipe and its exit status, never through GoogleTest.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class UnprivilegedChild {
public:
    static constexpr uid_t kUser = 65534;  // nobody
    static constexpr gid_t kGroup = 65534; // nogroup

    // False for root that cannot become nobody (no right to change its ids).
    static bool Possible() {
        if (::geteuid() != 0) return true;
        static const bool sPossible = Run([] {}).empty();
        return sPossible;
    }

    // Gives folder and all in it to nobody, so that the child finds it as its owner would.
    static void HandOver(const std::filesystem::path& folder) {
        if (::geteuid() != 0) return;
        ::lchown(folder.c_str(), kUser, kGroup);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            ::lchown(entry.path().c_str(), kUser, kGroup);
    }

    // Runs body in a child process, as nobody when root unless keepUser. Returns "" when the
    // child passed every check and ended normally, else what went wrong.
    static std::string Run(const std::function<void()>& body, bool keepUser = false) {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) return "no pipe: " + std::string(std::strerror(errno));
        std::fflush(nullptr); // buffered output must not be written twice
        const pid_t child = ::fork();
        if (child < 0) return "no child: " + std::string(std::strerror(errno));
        if (child == 0) {
            ::close(report[0]);
            sReport = report[1];
            if (!keepUser) Drop();
            body();
            ::_exit(0);
        }
        ::close(report[1]);
        std::string failed;
        char buffer[256];
        for (ssize_t count; (count = ::read(report[0], buffer, sizeof buffer)) != 0;) {
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) break;
            failed.append(buffer, std::size_t(count));
        }
        ::close(report[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!failed.empty()) return "check failed: " + failed;
        if (WIFSIGNALED(status))
            return "child killed by signal " + std::to_string(WTERMSIG(status));
        if (WEXITSTATUS(status) != 0)
            return "child exited with " + std::to_string(WEXITSTATUS(status));
        return "";
    }

    // In the child: ends it as failed, naming the check, unless condition holds.
    static void Check(bool condition, const char* name) {
        if (condition) return;
        if (sReport < 0) {
            std::fprintf(stderr, "UnprivilegedChild::Check outside a child: %s\n", name);
            std::abort();
        }
        [[maybe_unused]] const ssize_t written = ::write(sReport, name, std::strlen(name));
        ::_exit(1);
    }

private:
    static void Drop() {
        if (::geteuid() != 0) return;
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kGroup) == 0 && ::setuid(kUser) == 0;
        Check(dropped, "dropping to nobody");
        // A process that could take root back would still pass every permission check.
        Check(::setuid(0) != 0, "root cannot be taken back");
        // Keeps /proc/self readable, for the sanitizers' reports.
        ::prctl(PR_SET_DUMPABLE, 1);
    }

    static inline int sReport = -1;
};
