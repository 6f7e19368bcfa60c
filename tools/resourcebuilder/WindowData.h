#pragma once
// The stream data of the window classes (LWindow, LDialogBox), as their stream constructors
// read it: title, global frame, attributes.

#include "platform/powerplant/LWindow.h"

#include <vector>

// Throws std::length_error for a title of more than 255 bytes.
std::vector<UInt8> WindowData(const SWindowInfo& inWindowInfo);
