/*
 * Draws one pane of a window into a cairo context according to its kind, and lists the click zones
 * the pane offers. PaintDesktopPane clips to the pane's frame and hands off to one drawing helper
 * per kind. Buttons and tab selectors share the rounded outline, gradient and focus ring helpers,
 * and every colour passes through Shade so a disabled pane is dimmed. The tab painter and
 * AddDesktopPaneZones both take their boxes from DesktopTabBoxes, so each tab's zone covers the
 * tab as drawn; zones are moved down by the caller's top offset, while painting uses the frames
 * unchanged.
 */
#include "platform/windowserver/DesktopPanePainter.h"

#include "platform/windowserver/DesktopLook.h"
#include "platform/windowserver/DesktopText.h"

#include <algorithm>

namespace {

// Blank space added on each side of a tab's bold title width.
constexpr int kTabPadding = 14;
// The bar's preferred height in pixels; a shorter pane gets a bar as tall as the pane.
constexpr double kBarThickness = 8;

int Width(const Rect& box) {
    return box.right - box.left;
}
int Height(const Rect& box) {
    return box.bottom - box.top;
}

// Every painted colour goes through here, which is how a disabled pane comes out dimmed.
DesktopColour Shade(DesktopColour colour, bool enabled) {
    return enabled ? colour : colour.Dimmed();
}

// This narrows the current clip; callers undo it with cairo_save and cairo_restore.
void ClipTo(cairo_t* cr, const Rect& box) {
    cairo_rectangle(cr, box.left, box.top, Width(box), Height(box));
    cairo_clip(cr);
}

// A rounded outline half a pixel inside the box, so that a one-pixel line stays sharp.
void Outline(cairo_t* cr, const Rect& box, double inset = 0.5) {
    // For a box from 0 to 20 with the default inset, the path runs from 0.5 to 19.5, so a
    // one-pixel stroke exactly covers columns 0 and 19.
    DesktopRoundedRectangle(cr, box.left + inset, box.top + inset, Width(box) - 2 * inset,
                            Height(box) - 2 * inset, DesktopLook::kCornerRadius);
}

void Stroke(cairo_t* cr, DesktopColour colour, double width) {
    colour.Use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FocusRing(cairo_t* cr, const Rect& box) {
    // An inset of half the ring's width puts the stroke's outer edge on the box's edge, so the
    // ring lies wholly inside the frame the pane is clipped to.
    Outline(cr, box, DesktopLook::kFocusRing / 2.0);
    Stroke(cr, DesktopLook::kAccent, DesktopLook::kFocusRing);
}

void CentredText(cairo_t* cr, std::string_view text, const Rect& box, DesktopColour ink,
                 bool bold = false) {
    const DesktopText& shared = DesktopText::Shared();
    // Bold text, used for a chosen tab, keeps its natural width because DesktopTabBoxes already
    // sized the box for bold. Other text may switch to the condensed font to fit the box.
    const DesktopLayout layout = bold ? shared.Layout(text, true) : shared.Fitted(text, Width(box));
    ink.Use(cr);
    // Integer halves centre the layout; one wider than the box starts left of it and is cut by the
    // pane's clip.
    DesktopText::Show(cr, layout.get(),
                      box.left + (Width(box) - DesktopText::Width(layout.get())) / 2,
                      box.top + (Height(box) - DesktopText::Height(layout.get())) / 2);
}

// Wrapped at words where the pane has room for more than one line, else one line centred
// on the pane's height.
void Text(cairo_t* cr, const DisplayPane& pane) {
    const DesktopText& text = DesktopText::Shared();
    // A pane two line heights tall or more wraps the text at its width from the top. Anything
    // shorter gets one fitted line, and for a pane shorter than a line, the centred top falls
    // above the frame and the clip trims it.
    const bool lines = Height(pane.frame) >= 2 * text.LineHeight();
    const DesktopLayout layout = lines ? text.Layout(pane.text, false, Width(pane.frame))
                                       : text.Fitted(pane.text, Width(pane.frame));
    Shade(DesktopLook::kInk, pane.enabled).Use(cr);
    const int top =
        lines ? pane.frame.top : pane.frame.top + (Height(pane.frame) - text.LineHeight()) / 2;
    DesktopText::Show(cr, layout.get(), pane.frame.left, top);
}

void Button(cairo_t* cr, const DisplayPane& pane, bool focused, bool pressed) {
    // Only a value of exactly 1 counts as on.
    const bool on = pane.value == 1;
    Outline(cr, pane.frame);
    // The outline is copied because the border needs it again after the gradient fill; the copy is
    // appended back and then freed.
    cairo_path_t* shape = cairo_copy_path(cr);
    // Pressed overrides on, so a pressed button that is on shows the pressed colours.
    const DesktopColour top = pressed ? DesktopLook::kPressedTop
                              : on    ? DesktopLook::kOnTop
                                      : DesktopLook::kControlTop;
    const DesktopColour bottom = pressed ? DesktopLook::kPressedBottom
                                 : on    ? DesktopLook::kOnBottom
                                         : DesktopLook::kControlBottom;
    DesktopFillGradient(cr, pane.frame.top, pane.frame.bottom, Shade(top, pane.enabled),
                        Shade(bottom, pane.enabled));
    cairo_append_path(cr, shape);
    cairo_path_destroy(shape);
    // The border is stroked after the fill so it lies on top; it uses the dark accent when the
    // button is on.
    Stroke(cr, Shade(on ? DesktopLook::kAccentDark : DesktopLook::kBorder, pane.enabled), 1);
    if (focused) FocusRing(cr, pane.frame);
    CentredText(cr, pane.text, pane.frame, Shade(DesktopLook::kInk, pane.enabled));
}

void Bar(cairo_t* cr, const DisplayPane& pane) {
    // For example, a frame 6 pixels high gives a 6-pixel bar, and one 20 pixels high gives an
    // 8-pixel bar starting (20-8)/2 = 6 pixels down.
    const double thickness = std::min<double>(kBarThickness, Height(pane.frame));
    const double top = pane.frame.top + (Height(pane.frame) - thickness) / 2;
    const double width = Width(pane.frame);
    DesktopRoundedRectangle(cr, pane.frame.left + 0.5, top + 0.5, width - 1, thickness - 1,
                            thickness / 2);
    Shade(DesktopLook::kTrough, pane.enabled).Use(cr);
    // fill_preserve keeps the trough path for the border stroke.
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(DesktopLook::kBorder, pane.enabled), 1);

    double part = 0;
    // A range whose max is not above its min gets no fill, which also avoids dividing by zero. The
    // range itself is subtracted in double.
    if (pane.maxValue > pane.minValue) {
        part = std::clamp(
            double(pane.value - pane.minValue) / (double(pane.maxValue) - pane.minValue), 0.0, 1.0);
    }
    if (part <= 0) return;
    // The fill is at least as wide as the bar is thick, so a small value shows as a round dot: 1
    // of 100 over a 200-pixel bar is 2 pixels, drawn as 8. It has no half-pixel inset, so it
    // covers the trough's border where the two meet.
    DesktopRoundedRectangle(cr, pane.frame.left, top, std::max(thickness, width * part), thickness,
                            thickness / 2);
    Shade(DesktopLook::kAccent, pane.enabled).Use(cr);
    cairo_fill(cr);
}

void Tabs(cairo_t* cr, const DisplayPane& pane, bool focused) {
    const std::vector<Rect> boxes = DesktopTabBoxes(pane);
    if (boxes.empty()) return;
    // The outlined group spans only the boxes DesktopTabBoxes kept, which may be narrower than the
    // frame.
    const Rect group{pane.frame.top, boxes.front().left, pane.frame.bottom, boxes.back().right};
    Outline(cr, group);
    cairo_path_t* shape = cairo_copy_path(cr);
    DesktopFillGradient(cr, group.top, group.bottom, Shade(DesktopLook::kControlTop, pane.enabled),
                        Shade(DesktopLook::kControlBottom, pane.enabled));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& box = boxes[i];
        const bool chosen = pane.value == SInt32(i + 1);
        if (chosen) {
            // Clipping the accent to the group's rounded outline rounds the end tabs' outer
            // corners; restore drops that clip before the next tab.
            cairo_save(cr);
            cairo_append_path(cr, shape);
            cairo_clip(cr);
            cairo_rectangle(cr, box.left, box.top, Width(box), Height(box));
            Shade(DesktopLook::kAccent, pane.enabled).Use(cr);
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (i > 0 && pane.value != SInt32(i)) {
            cairo_rectangle(cr, box.left, box.top + 3, 1, Height(box) - 6);
            Shade(DesktopLook::kBorder, pane.enabled).Use(cr);
            cairo_fill(cr);
        }
        // Indexing tabTitles by box stays in range because DesktopTabBoxes makes at most one box
        // per title.
        CentredText(cr, pane.tabTitles[i], box,
                    Shade(chosen ? DesktopLook::kHighlightInk : DesktopLook::kInk, pane.enabled),
                    chosen);
    }
    // The group border goes on last, over the accent and the dividers.
    cairo_append_path(cr, shape);
    cairo_path_destroy(shape);
    Stroke(cr, Shade(DesktopLook::kBorder, pane.enabled), 1);
    if (focused) FocusRing(cr, group);
}

void PictureFrame(cairo_t* cr, const DisplayPane& pane) {
    // Square corners, inset half a pixel like Outline so the one-pixel border stays sharp.
    cairo_rectangle(cr, pane.frame.left + 0.5, pane.frame.top + 0.5, Width(pane.frame) - 1,
                    Height(pane.frame) - 1);
    Stroke(cr, Shade(DesktopLook::kBorder, pane.enabled), 1);
}

// Shifts a box vertically only, narrowing the sums back to SInt16.
Rect Moved(Rect box, int down) {
    box.top = SInt16(box.top + down);
    box.bottom = SInt16(box.bottom + down);
    return box;
}

} // namespace

void PaintDesktopPane(cairo_t* cr, const DisplayPane& pane, bool focused, bool pressed) {
    // A frame with no area draws nothing; returning before cairo_save keeps the save and restore
    // paired.
    if (Width(pane.frame) <= 0 || Height(pane.frame) <= 0) return;
    cairo_save(cr);
    // The clip keeps every kind's drawing, focus rings and oversize text included, inside the
    // frame; the restore below removes it so the next pane starts unclipped.
    ClipTo(cr, pane.frame);
    switch (pane.kind) {
    case DisplayPane::Kind::Text:
    // Panes of kind Other are drawn as text.
    case DisplayPane::Kind::Other:
        Text(cr, pane);
        break;
    case DisplayPane::Kind::Button:
        Button(cr, pane, focused, pressed);
        break;
    case DisplayPane::Kind::Bar:
        Bar(cr, pane);
        break;
    case DisplayPane::Kind::Tabs:
        Tabs(cr, pane, focused);
        break;
    case DisplayPane::Kind::Picture:
        PictureFrame(cr, pane);
        break;
    // A View pane draws nothing of its own.
    case DisplayPane::Kind::View:
        break;
    }
    cairo_restore(cr);
}

void AddDesktopPaneZones(const DisplayWindow& window, const DisplayPane& pane, int top,
                         std::vector<DesktopHitZone>& zones) {
    // Hidden or disabled panes add no zones, and neither do kinds other than buttons and tab
    // selectors.
    if (!pane.visible || !pane.enabled) return;
    if (pane.kind == DisplayPane::Kind::Button) {
        zones.push_back({Moved(pane.frame, top), ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                                                             .windowID = window.windowID,
                                                             .paneID = pane.paneID}});
    } else if (pane.kind == DisplayPane::Kind::Tabs) {
        const std::vector<Rect> boxes = DesktopTabBoxes(pane);
        // Tab values start at 1 to match pane.value, so the first box raises value 1.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            zones.push_back(
                {Moved(boxes[i], top), ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                                                   .windowID = window.windowID,
                                                   .paneID = pane.paneID,
                                                   .value = SInt32(i + 1)}});
    }
}

std::vector<Rect> DesktopTabBoxes(const DisplayPane& pane) {
    const DesktopText& text = DesktopText::Shared();
    std::vector<int> widths;
    int total = 0;
    for (const std::string& title : pane.tabTitles) {
        // Measured bold, as a chosen tab shows it, so that choosing moves nothing.
        widths.push_back(text.Width(title, true) + 2 * kTabPadding);
        total += widths.back();
    }
    // Centres the row of tabs; when the tabs are wider than the frame, the max pins the first one
    // to the left edge. For example, a frame 300 wide holding 240 pixels of tabs starts them 30
    // pixels in.
    int left = pane.frame.left + std::max(0, (Width(pane.frame) - total) / 2);
    std::vector<Rect> boxes;
    // Tabs that do not fit are cut off at the frame's edge.
    for (const int width : widths) {
        // Once a box has been cut at the right edge, the next left equals that edge and the loop
        // stops; a tab that straddles the edge is cut off there.
        if (left >= pane.frame.right) break;
        const int right = std::min<int>(left + width, pane.frame.right);
        boxes.push_back({pane.frame.top, SInt16(left), pane.frame.bottom, SInt16(right)});
        left = right;
    }
    return boxes;
}
