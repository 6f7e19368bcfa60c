#include "windowserver/Screen.h"

#include "windowserver/HeadlessScreen.h"
#include "windowserver/TerminalScreen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

// The script named by KOLVEX_SCRIPT, else standard input. A script that cannot be opened is
// reported and read as empty, so the application quits at once.
int OpenScript() {
    const char* path = std::getenv("KOLVEX_SCRIPT");
    const int fd = (path != nullptr && *path != '\0') ? open(path, O_RDONLY | O_CLOEXEC)
                                                      : fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        std::cerr << "KOLVEX_SCRIPT: cannot open '" << (path != nullptr ? path : "standard input")
                  << "': " << std::strerror(errno) << "\n";
    return fd;
}

std::unique_ptr<Screen> MakeHeadlessScreen() {
    return std::make_unique<HeadlessScreen>(OpenScript(), std::cout);
}

} // namespace

std::unique_ptr<Screen> MakeScreenFromEnvironment() {
    const char* setting = std::getenv("KOLVEX_SCREEN");
    const std::string_view choice = setting != nullptr ? setting : "";
    if (choice == "headless") return MakeHeadlessScreen();
    if (!choice.empty() && choice != "terminal")
        std::cerr << "KOLVEX_SCREEN: unknown screen '" << choice
                  << "' (headless or terminal); using the default\n";
    if (choice != "terminal" && !isatty(STDOUT_FILENO)) return MakeHeadlessScreen();
    try {
        return std::make_unique<TerminalScreen>(STDIN_FILENO, STDOUT_FILENO);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "; using the headless screen instead\n";
        return MakeHeadlessScreen();
    }
}
