#pragma once
// Preferences: one property-list file per domain (application, user, host).
//
// Any-user domains live under /var/lib/kolvex/Preferences, current-user domains under
// $XDG_CONFIG_HOME/kolvex/Preferences (or ~/.config/kolvex/Preferences). A domain of any host is
// <folder>/<application>.plist; a domain of the current host is
// <folder>/ByHost/<application>.<machine-id>.plist, with the ID from /etc/machine-id
// (or /var/lib/dbus/machine-id); without one, current-host domains cannot be used.
// KOLVEX_PREFERENCES_ROOT=<root> moves both folders to <root>/AnyUser and <root>/CurrentUser.

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

// A string, boolean, array or dictionary (or another value read from a property list).
using CFPropertyListRef = CFTypeRef;

// The user and host arguments must be these objects themselves; a string of the same text is
// not one of them, and a domain it names has no values and cannot be written.
extern const CFStringRef kCFPreferencesAnyUser;
extern const CFStringRef kCFPreferencesCurrentUser;
extern const CFStringRef kCFPreferencesAnyHost;
extern const CFStringRef kCFPreferencesCurrentHost;

// The value as the domain's file holds it now (or as set and not yet synchronised), as a new
// reference; null when there is none, or when the file exists but cannot be read or parsed
// (anything but a regular file, one over 64 MB, one nested too deep). An empty file is an
// empty domain. Within a CFPreferencesOperation the file is looked at once.
CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID,
                                         CFStringRef userName, CFStringRef hostName);
// Sets the value (null removes the key) until the next synchronisation writes it.
void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID,
                           CFStringRef userName, CFStringRef hostName);
// Writes the values set into the domain's file, keeping every other key of the file, and
// replaces the file atomically, through a symbolic link at its path. The file stays in the
// format it was read in (a new one is XML), and becomes binary when XML could not hold a value.
// False when it cannot write, and always when the file exists but cannot be parsed, or holds
// text that libplist cannot write back unchanged: such a file is left as it is.
Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName,
                                 CFStringRef hostName);
