// Painting a whole window, as the desktop screen does after a panel switch, redrawing the few
// panes that a poll changes, and an open menu in its own window. Fonts load on the first
// paint, which is not counted.

#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/DesktopMenuPainter.h"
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
    // An open menu is painted whole in its own window when its highlight moves.
    const DesktopMenuPanel panel = DesktopMenuLayout(menus[2], 60);
    cairo_surface_t* menuSurface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, panel.size.h, panel.size.v);
    cairo_t* menuCr = cairo_create(menuSurface);
    std::vector<DesktopHitZone> zones;
    const double menu = MedianMilliseconds([&] {
        zones.clear();
        PaintDesktopMenu(menuCr, menus[2], 1, 60, zones);
    });
    std::printf("desktop painter: whole window %.3f ms, after a poll %.3f ms, an open menu "
                "%.3f ms (median of %d)\n",
                whole, poll, menu, kRounds);
    cairo_destroy(menuCr);
    cairo_surface_destroy(menuSurface);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
