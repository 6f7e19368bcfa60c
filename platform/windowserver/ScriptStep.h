#pragma once
// One step of a headless screen's script: an event to report, or ticks to let pass.

#include "windowserver/ScreenEvent.h"

struct ScriptStep {
    enum class Kind { Event, Ticks };
    Kind kind = Kind::Event;
    ScreenEvent event{}; // Kind::Event
    UInt32 ticks = 0;    // Kind::Ticks

    bool operator==(const ScriptStep&) const = default;
};
