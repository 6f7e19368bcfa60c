#pragma once
// The headless screen's script language, one step a line:
//   select <pane> <value>   the user chooses a value on a selector
//   click <pane>            a click on a pane of the front window
//   command <command>       a menu command
//   close                   the front window's close box
//   reopen                  the user activates the application
//   quit                    the user quits
//   snapshot                print the front window and the Dock tile
//   ticks <n>               let n ticks pass
//   tile <file>             write the Dock tile as it is now to file, as a PNG image
// A pane or command is a number or a four-character code ("SMPT", "MUSS"); a code of four
// digits reads as a number. A file is one word (no blanks, no '#'), written over when it is a
// regular file and never through a symbolic link. '#' starts a comment; blank lines are
// skipped.
// Window IDs are left 0: the screen fills in its front window.

#include "platform/windowserver/ScriptStep.h"

#include <optional>
#include <string_view>

// The step of one line (nullopt for a blank or comment line); throws ScriptError naming
// lineNumber when the line cannot be read.
std::optional<ScriptStep> ParseScriptLine(std::string_view line, int lineNumber);
