#pragma once
// Where preferences live on this machine, for every layer that keeps them: the folder of the
// current user's preferences and the folder shared by all users. KOLVEX_PREFERENCES_ROOT, when
// set, moves both below it (tests use it); otherwise the current user's folder follows
// XDG_CONFIG_HOME (when absolute), then HOME, then the password database.

#include <optional>
#include <string>

// $KOLVEX_PREFERENCES_ROOT/CurrentUser, $XDG_CONFIG_HOME/kolvex/Preferences or
// $HOME/.config/kolvex/Preferences; nullopt when no home folder is known.
std::optional<std::string> CurrentUserPreferencesFolder();
// $KOLVEX_PREFERENCES_ROOT/AnyUser, or /var/lib/kolvex/Preferences.
std::string AnyUserPreferencesFolder();
