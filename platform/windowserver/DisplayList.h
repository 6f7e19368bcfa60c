#pragma once
// What the screen shows, described without the framework's classes: the framework turns its
// menus, windows and panes into this list, and a screen draws it.

#include "platform/carbon/CarbonTypes.h"
#include "platform/windowserver/DockTileImage.h"

#include <memory>
#include <string>
#include <vector>

struct DisplayPane {
    enum class Kind { View, Text, Bar, Button, Tabs, Picture, Other };
    Kind kind = Kind::Other;
    FourCharCode paneID = 0;
    std::string className; // the pane's class, as snapshots print it
    std::string text;      // a text pane's text, a button's title
    SInt32 value = 0;
    SInt32 minValue = 0;
    SInt32 maxValue = 0;
    std::vector<std::string> tabTitles; // a selector's choices, value 1 first
    Rect frame;                         // in the window's coordinates, pixels
    bool visible = true;                // false also when a super-view is hidden
    bool enabled = true;
    int depth = 0; // 0 for the window's own sub-panes
};

// Everything of a pane that its drawing shows, but where it lies.
inline bool SameLook(const DisplayPane& a, const DisplayPane& b) {
    return a.kind == b.kind && a.paneID == b.paneID && a.text == b.text && a.value == b.value &&
           a.minValue == b.minValue && a.maxValue == b.maxValue && a.tabTitles == b.tabTitles &&
           a.visible == b.visible && a.enabled == b.enabled;
}

struct DisplayWindow {
    UInt32 windowID = 0; // stable for the window's life
    std::string title;
    Rect frame; // global, pixels
    bool hasCloseBox = false;
    bool active = false;
    bool dialog = false;            // an alert: it belongs to the window behind it
    std::vector<DisplayPane> panes; // depth first, in sub-pane order
};

struct DisplayMenuItem {
    std::string text;
    SInt32 command = 0;
    char keyEquivalent = 0; // 0: none
    bool enabled = false;
    UInt16 mark = 0; // 0: none; 18: check mark
    bool separator = false;

    bool operator==(const DisplayMenuItem&) const = default;
};

struct DisplayMenu {
    std::string title;
    std::vector<DisplayMenuItem> items;

    bool operator==(const DisplayMenu&) const = default;
};

struct DisplayState {
    std::vector<DisplayMenu> menus;     // item states as last asked of the target
    std::vector<DisplayWindow> windows; // visible windows only, front first
    // The Dock tile's pixels, shared and never changed: a state is copied without them, and the
    // same pointer is the same image. Null: no image.
    std::shared_ptr<const DockTileImage> dockTile;

    // The tile's image; an empty one when there is none.
    const DockTileImage& Tile() const {
        static const DockTileImage kNone;
        return dockTile ? *dockTile : kNone;
    }
    void SetTile(DockTileImage image) {
        dockTile = std::make_shared<const DockTileImage>(std::move(image));
    }
};
