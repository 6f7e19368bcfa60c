/*
 * Turns a DisplayState into the text snapshot the header describes. FormatSnapshot picks a window
 * with FindWindow, writes its title line and one PaneLine per pane in list order, then adds the
 * Dock tile line from DockTileLine. Each PaneLine joins the indentation, PaneCode, the class name,
 * WhatPaneShows' kind-specific part and the two flags, and every text goes through Quoted.
 */
#include "platform/windowserver/SnapshotFormatter.h"

#include <cstdio>
#include <zlib.h>

namespace {

// Any other byte below 0x20 or above 0x7e becomes \xNN, so a tab prints as \x09 and a quoted text
// never spans lines.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte > 0x7e) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Any byte outside 0x21..0x7e, a space included, makes the code print as a decimal number: code 12
// has the bytes 0, 0, 0, 12 and shows as "12".
std::string PaneCode(FourCharCode code) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = UInt8(code >> shift);
        if (byte < 0x21 || byte > 0x7e) return std::to_string(code);
    }
    return FourCCToString(code);
}

std::string JoinedTitles(const std::vector<std::string>& titles) {
    std::string joined;
    for (const std::string& title : titles)
        joined += (joined.empty() ? "" : "|") + title;
    return Quoted(joined);
}

// View, Picture and Other leave the switch and show their text if they have one, then a value that
// is not zero: a picture with value 129 and no text shows "value 129".
std::string WhatPaneShows(const DisplayPane& pane) {
    const std::string value = "value " + std::to_string(pane.value);
    const std::string range = std::to_string(pane.minValue) + ".." + std::to_string(pane.maxValue);
    switch (pane.kind) {
    case DisplayPane::Kind::Text:
        return Quoted(pane.text);
    case DisplayPane::Kind::Bar:
        return value + " of " + range;
    case DisplayPane::Kind::Tabs:
        return value + " of " + JoinedTitles(pane.tabTitles);
    case DisplayPane::Kind::Button:
        return Quoted(pane.text) + " " + value;
    case DisplayPane::Kind::View:
    case DisplayPane::Kind::Picture:
    case DisplayPane::Kind::Other:
        break;
    }
    std::string shown = pane.text.empty() ? "" : Quoted(pane.text);
    if (pane.value != 0) shown += (shown.empty() ? "" : " ") + value;
    return shown;
}

std::string PaneLine(const DisplayPane& pane) {
    // Depth 0 gets two spaces and depth 1 gets four.
    std::string line(std::size_t(2 * (pane.depth + 1)), ' ');
    line += PaneCode(pane.paneID) + " " + pane.className;
    const std::string shown = WhatPaneShows(pane);
    if (!shown.empty()) line += " " + shown;
    line += pane.enabled ? " enabled" : " disabled";
    line += pane.visible ? " visible" : " hidden";
    return line + "\n";
}

const DisplayWindow* FindWindow(const DisplayState& state, UInt32 windowID) {
    // An empty list gives null here, as an unknown ID does.
    if (windowID == 0) return state.windows.empty() ? nullptr : &state.windows.front();
    for (const DisplayWindow& window : state.windows)
        if (window.windowID == windowID) return &window;
    return nullptr;
}

} // namespace

std::string FormatSnapshot(const DisplayState& state, UInt32 windowID) {
    std::string text;
    if (const DisplayWindow* window = FindWindow(state, windowID)) {
        text +=
            "window " + Quoted(window->title) + (window->hasCloseBox ? " close-box" : "") + "\n";
        for (const DisplayPane& pane : window->panes)
            text += PaneLine(pane);
    } else {
        text += "no window\n";
    }
    // DockTileLine leaves off the line end, so it is added here, whether or not a window was
    // found.
    return text + DockTileLine(state.Tile()) + "\n";
}

std::string DockTileLine(const DockTileImage& tile) {
    if (tile.IsEmpty()) return "dock none";
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), tile.rgba.data(), uInt(tile.rgba.size()));
    char digest[16];
    std::snprintf(digest, sizeof digest, "%08lx", crc);
    return "dock " + std::to_string(tile.width) + "x" + std::to_string(tile.height) + " crc32 " +
           digest;
}
