// Painting a whole window, as the desktop screen does after a panel switch, and redrawing
// the few panes that a poll changes. Fonts load on the first paint, which is not counted.

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/testing/DesktopTestWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 200;

double MedianMilliseconds(const std::function<void()>& body) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    const DisplayWindow before = DesktopTestWindow::LinkInfoPanel(1, 40);
    const DisplayWindow after = DesktopTestWindow::LinkInfoPanel(1, 80);
    const std::vector<DisplayMenu> menus = DesktopTestWindow::Menus();
    const Point size = DesktopWindowSize(after);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.h, size.v);
    cairo_t* cr = cairo_create(surface);
    PaintDesktopWindow(cr, after, menus, {});

    const double whole = MedianMilliseconds([&] { PaintDesktopWindow(cr, after, menus, {}); });
    const double poll = MedianMilliseconds([&] {
        cairo_save(cr);
        for (const Rect& area : ChangedAreas(before, after, menus, menus, {}, {}))
            cairo_rectangle(cr, area.left, area.top, area.right - area.left,
                            area.bottom - area.top);
        cairo_clip(cr);
        PaintDesktopWindow(cr, after, menus, {});
        cairo_restore(cr);
    });
    const DesktopView open{.openMenu = 2, .highlightedItem = 1};
    const double menu = MedianMilliseconds([&] { PaintDesktopWindow(cr, after, menus, open); });
    std::printf("desktop painter: whole window %.3f ms, after a poll %.3f ms, with a menu open "
                "%.3f ms (median of %d)\n",
                whole, poll, menu, kRounds);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
