/*
 * Table tests for ParseScriptLine. Each valid line must equal its expected ScriptStep under the
 * defaulted operator==. Each invalid line must throw a ScriptError whose message and line number
 * both match. The helpers build steps the way the parser does, leaving window IDs at 0 and unused
 * fields at their defaults.
 */
#include "platform/windowserver/ScriptParser.h"

#include "platform/windowserver/ScriptError.h"
#include "platform/windowserver/testing/ScreenEventPrinter.h"

#include <gtest/gtest.h>

namespace {

// Pane, value and command default to 0, matching what the parser leaves in events that do not
// carry them.
ScriptStep Event(ScreenEvent::Kind kind, FourCharCode pane = 0, SInt32 value = 0,
                 SInt32 command = 0) {
    ScriptStep step;
    step.event.kind = kind;
    step.event.paneID = pane;
    step.event.value = value;
    step.event.command = command;
    return step;
}

ScriptStep Ticks(UInt32 ticks) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Ticks;
    step.ticks = ticks;
    return step;
}

ScriptStep SaveTile(const std::string& path) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::SaveTile;
    step.path = path;
    return step;
}

using Kind = ScreenEvent::Kind;

TEST(ScriptParser, ReadsEachStep) {
    // Each row pairs a line with the step it should give, or nullopt for a line with nothing to
    // do.
    const struct {
        const char* line;
        std::optional<ScriptStep> step;
    } kRows[] = {
        // Panes and commands are four-character codes or numbers.
        {"select SMPT 2", Event(Kind::SelectValue, FourCC("SMPT"), 2)},
        {"select 7 -1", Event(Kind::SelectValue, 7, -1)},
        {"click ONB1", Event(Kind::ClickPane, FourCC("ONB1"))},
        {"command 1", Event(Kind::Command, 0, 0, 1)},
        {"command MUSS", Event(Kind::Command, 0, 0, SInt32(FourCC("MUSS")))},
        // Four digits read as a number.
        {"command 1004", Event(Kind::Command, 0, 0, 1004)},
        {"close", Event(Kind::CloseBox)},
        {"reopen", Event(Kind::Reopen)},
        {"quit", Event(Kind::Quit)},
        {"snapshot", Event(Kind::Snapshot)},
        {"ticks 60", Ticks(60)},
        {"ticks 0", Ticks(0)},
        {"tile /tmp/tile.png", SaveTile("/tmp/tile.png")},
        // Blanks, tabs, a CR line end and a trailing comment around the words.
        {"  \tclick  ONB1 \r", Event(Kind::ClickPane, FourCC("ONB1"))},
        {"ticks 4294967295 # the longest wait", Ticks(4294967295u)},
        // Nothing to do.
        {"", std::nullopt},
        {"   \t", std::nullopt},
        {"# select SMPT 2", std::nullopt},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(ParseScriptLine(row.line, 1), row.step) << "line: " << row.line;
}

TEST(ScriptParser, NamesTheLineOfAnError) {
    // The rows cover each kind of failure: an unknown or miscased verb, too few or too many words,
    // a word that is not a number, a code of the wrong length, and numbers out of range.
    // 4294967296 is one past the largest UInt32, and 12345678901 overflows SInt32 and is too long
    // to be a code.
    const struct {
        const char* line;
        const char* message;
    } kRows[] = {
        {"jump", "line 9: unknown step 'jump' (select, click, command, close, reopen, quit, "
                 "snapshot, ticks or tile)"},
        {"Click ONB1", "line 9: unknown step 'Click' (select, click, command, close, reopen, "
                       "quit, snapshot, ticks or tile)"},
        {"select SMPT", "line 9: 'select' needs a pane and a value"},
        {"select SMPT 2 3", "line 9: 'select' needs a pane and a value"},
        {"select SMPT two", "line 9: 'two' is not a number"},
        {"select SMPTX 2", "line 9: 'SMPTX' is not a pane (a number or four characters)"},
        {"click", "line 9: 'click' needs a pane"},
        {"click ONB", "line 9: 'ONB' is not a pane (a number or four characters)"},
        {"command", "line 9: 'command' needs a command"},
        {"command 12345678901", "line 9: '12345678901' is not a command (a number or four "
                                "characters)"},
        {"ticks", "line 9: 'ticks' needs a number of ticks"},
        {"tile", "line 9: 'tile' needs a file"},
        {"tile a b", "line 9: 'tile' needs a file"},
        {"ticks -1", "line 9: '-1' is not a number"},
        {"ticks 4294967296", "line 9: '4294967296' is not a number"},
        {"ticks 1.5", "line 9: '1.5' is not a number"},
        {"close now", "line 9: 'close' takes no arguments"},
        {"quit 1", "line 9: 'quit' takes no arguments"},
    };
    for (const auto& row : kRows) {
        try {
            ParseScriptLine(row.line, 9);
            // Reached only when nothing was thrown, so the row fails instead of passing silently.
            ADD_FAILURE() << "no error for: " << row.line;
        } catch (const ScriptError& error) {
            EXPECT_STREQ(error.what(), row.message) << "line: " << row.line;
            // The line number is also checked on its own, apart from the message text.
            EXPECT_EQ(error.LineNumber(), 9);
        }
    }
}

} // namespace
