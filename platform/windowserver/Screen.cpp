/*
 * Chooses and builds the screen from KOLVEX_SCREEN: headless reads a script, x11 and terminal are
 * built directly, and no setting tries X11 first, then the terminal. An unknown name or any
 * exception thrown while building ends in a message on standard error and nullptr.
 */
#include "platform/windowserver/Screen.h"

#include "platform/windowserver/HeadlessScreen.h"
#include "platform/windowserver/TerminalScreen.h"
#include "platform/windowserver/X11Screen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The script named by KOLVEX_SCRIPT, else standard input. A script that cannot be opened is
// reported and read as empty, so the application quits at once.
int OpenScript() {
    const char* path = std::getenv("KOLVEX_SCRIPT");
    // Standard input is duplicated rather than passed on, so the headless screen gets a descriptor
    // of its own, closed on exec like the opened file. On failure fd is -1 and is still returned.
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

std::unique_ptr<Screen> MakeTerminalScreen() {
    return std::make_unique<TerminalScreen>(STDIN_FILENO, STDOUT_FILENO);
}

std::unique_ptr<Screen> MakeDefaultScreen() {
    std::string reason = "$DISPLAY is not set";
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        try {
            return std::make_unique<X11Screen>();
        } catch (const std::exception& error) {
            // The X11 error replaces the default reason, so the final message says why X11 was not
            // used.
            reason = error.what();
        }
    }
    // The terminal screen is only a fallback when standard input is a terminal.
    if (isatty(STDIN_FILENO)) return MakeTerminalScreen();
    throw std::runtime_error("no screen: " + reason +
                             ", and standard input is not a terminal (KOLVEX_SCREEN=headless "
                             "runs a script)");
}

} // namespace

std::unique_ptr<Screen> MakeScreenFromEnvironment() {
    const char* setting = std::getenv("KOLVEX_SCREEN");
    // An unset variable reads as empty, which picks the default.
    const std::string_view choice = setting != nullptr ? setting : "";
    try {
        if (choice == "headless") return MakeHeadlessScreen();
        if (choice == "x11") return std::make_unique<X11Screen>();
        if (choice == "terminal") return MakeTerminalScreen();
        if (choice.empty()) return MakeDefaultScreen();
        std::cerr << "KOLVEX_SCREEN: unknown screen '" << choice
                  << "' (x11, terminal or headless)\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
    }
    return nullptr;
}
