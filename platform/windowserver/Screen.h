#pragma once
// The window server of this platform: draws a DisplayState and reports user events.
// The platform picks the screen from the environment; the application never does.

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"

#include <memory>
#include <optional>

class Screen {
public:
    virtual ~Screen() = default;

    // Draws the state; a screen redraws only what differs from the state it drew last.
    virtual void Present(const DisplayState& state) = 0;
    // Blocks until the next event, or until timeoutTicks have passed (nullopt: no limit).
    // Returns nullopt on timeout. Must not spin while nothing happens.
    virtual std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> timeoutTicks) = 0;
    // Output of a Snapshot request (headless) or nothing (terminal).
    virtual void PrintSnapshot(const DisplayState& state, UInt32 windowID) = 0;
};

// KOLVEX_SCREEN=x11 (on $DISPLAY), terminal, or headless (script from KOLVEX_SCRIPT, a file,
// or standard input). Without it: X11 when $DISPLAY can be opened, else the terminal when
// standard input is one. nullptr, with the reason on standard error, when there is no screen.
std::unique_ptr<Screen> MakeScreenFromEnvironment();
