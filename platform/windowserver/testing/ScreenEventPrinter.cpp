/*
 * Gives ScreenEvent a PrintTo so that gtest failure messages show the event's kind by name and
 * each of its fields. A zero pane ID prints as "0" rather than being passed to FourCCToString.
 */
#include "platform/windowserver/testing/ScreenEventPrinter.h"

namespace {

const char* KindName(ScreenEvent::Kind kind) {
    switch (kind) {
    case ScreenEvent::Kind::Command:
        return "Command";
    case ScreenEvent::Kind::MenuOpening:
        return "MenuOpening";
    case ScreenEvent::Kind::ClickPane:
        return "ClickPane";
    case ScreenEvent::Kind::SelectValue:
        return "SelectValue";
    case ScreenEvent::Kind::CloseBox:
        return "CloseBox";
    case ScreenEvent::Kind::Reopen:
        return "Reopen";
    case ScreenEvent::Kind::Quit:
        return "Quit";
    case ScreenEvent::Kind::Snapshot:
        return "Snapshot";
    case ScreenEvent::Kind::Redraw:
        return "Redraw";
    }
    // Reached only for a kind value that no case names.
    return "?";
}

} // namespace

void PrintTo(const ScreenEvent& event, std::ostream* out) {
    *out << KindName(event.kind) << " command " << event.command << " index " << event.index
         << " window " << event.windowID << " pane "
         << (event.paneID != 0 ? FourCCToString(event.paneID) : "0") << " value " << event.value;
}
