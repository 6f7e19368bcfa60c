// Which parts of a desktop window must be drawn again between two presentations.

#include "platform/windowserver/DesktopPainter.h"

#include "platform/windowserver/DesktopPanePainter.h"

#include <algorithm>

namespace {

// std::equal with both ranges also compares lengths, so an added or removed menu counts as a
// change; only titles are compared, and item changes are ignored.
bool SameTitles(const std::vector<DisplayMenu>& a, const std::vector<DisplayMenu>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const DisplayMenu& x, const DisplayMenu& y) { return x.title == y.title; });
}

// Inclusive on every edge, so equal rectangles contain each other.
bool Contains(const Rect& outer, const Rect& inner) {
    return outer.top <= inner.top && outer.left <= inner.left && outer.bottom >= inner.bottom &&
           outer.right >= inner.right;
}

// Collects damaged rectangles clipped to the window, keeping none that another one already holds.
class Areas {
public:
    explicit Areas(Point size) : mWindow{0, 0, size.v, size.h} {}

    void Add(const Rect& area) {
        const Rect cut{std::max(area.top, mWindow.top), std::max(area.left, mWindow.left),
                       std::min(area.bottom, mWindow.bottom), std::min(area.right, mWindow.right)};
        // An empty rectangle, or one wholly outside the window, adds nothing.
        if (cut.top >= cut.bottom || cut.left >= cut.right) return;
        for (const Rect& known : mAreas)
            if (Contains(known, cut)) return;
        // Example: adding {0,0,50,50} after {10,10,20,20} drops the smaller one, so the list never
        // holds a rectangle inside another.
        std::erase_if(mAreas, [&](const Rect& known) { return Contains(cut, known); });
        mAreas.push_back(cut);
    }

    void AddPane(const DisplayPane& pane) {
        if (!pane.visible) return;
        // Pane frames start below the menu bar, so they are moved down by its height into window
        // coordinates; hidden panes add nothing.
        Add({SInt16(pane.frame.top + kDesktopMenuBarHeight), pane.frame.left,
             SInt16(pane.frame.bottom + kDesktopMenuBarHeight), pane.frame.right});
    }

    // Moves the list out, so call it once and last.
    std::vector<Rect> Take() { return std::move(mAreas); }

private:
    Rect mWindow;
    std::vector<Rect> mAreas;
};

} // namespace

std::vector<Rect> ChangedAreas(const DisplayWindow& before, const DisplayWindow& after,
                               const std::vector<DisplayMenu>& menusBefore,
                               const std::vector<DisplayMenu>& menusAfter,
                               const DesktopView& viewBefore, const DesktopView& viewAfter) {
    const Point size = DesktopWindowSize(after);
    const Point oldSize = DesktopWindowSize(before);
    Areas areas(size);
    // A size change redraws the whole window, with no per-pane comparison.
    if (size.h != oldSize.h || size.v != oldSize.v) {
        areas.Add({0, 0, size.v, size.h});
        return areas.Take();
    }

    const std::size_t panes = std::max(before.panes.size(), after.panes.size());
    // Panes are paired by index: a pane is unchanged only when both exist and look, frame and
    // focus and pressed marks all match; otherwise its old and new frames are both added.
    for (std::size_t i = 0; i < panes; ++i) {
        const DisplayPane* old = i < before.panes.size() ? &before.panes[i] : nullptr;
        const DisplayPane* now = i < after.panes.size() ? &after.panes[i] : nullptr;
        if (old && now && SameLook(*old, *now) && old->frame == now->frame &&
            DesktopViewMarks(viewBefore.focusedPane, *old) ==
                DesktopViewMarks(viewAfter.focusedPane, *now) &&
            DesktopViewMarks(viewBefore.pressedPane, *old) ==
                DesktopViewMarks(viewAfter.pressedPane, *now))
            continue;
        if (old) areas.AddPane(*old);
        if (now) areas.AddPane(*now);
    }

    // The open menu has a window of its own: here only its title lights up.
    if (!SameTitles(menusBefore, menusAfter) || viewBefore.openMenu != viewAfter.openMenu)
        areas.Add({0, 0, SInt16(kDesktopMenuBarHeight), size.h});
    return areas.Take();
}
