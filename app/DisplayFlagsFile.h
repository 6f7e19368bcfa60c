#pragma once
// The applied display flags in the preferences file "Kolvex_Modem.PREF": a resource file in
// the user's Preferences folder, created empty when missing, holding one 4-byte big-endian
// resource per display item. Neither operation lets an exception out or reports a failure.

// Each item whose resource is there takes its stored value into both of its flags; reading
// stops at a resource that is not exactly 4 bytes long.
void ReadDisplayFlagsFile();

// Replaces the five resources with the applied flags as they are now.
void WriteDisplayFlagsFile();
