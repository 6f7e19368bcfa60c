#pragma once
// One step of a headless screen's script: an event to report, ticks to let pass, or a file
// to write the Dock tile to.

#include "platform/windowserver/ScreenEvent.h"

#include <string>

struct ScriptStep {
    enum class Kind { Event, Ticks, SaveTile };
    Kind kind = Kind::Event;
    ScreenEvent event{}; // Kind::Event
    UInt32 ticks = 0;    // Kind::Ticks
    std::string path;    // Kind::SaveTile

    bool operator==(const ScriptStep&) const = default;
};
