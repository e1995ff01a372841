// What the editor draws over the edited dialog: a caption bar below it, the rubber band,
// the container's frame with its padding lines and locked children, and for the selected
// controls and the container's other children their rectangles, margins, paddings and size
// handles. The overlay window follows the edited dialog's client area.
#include <algorithm>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"

namespace archiCad::ui {

namespace {

// Room around the client area inside the overlay window. FollowEditedDialog moves the window out
// by this much and RebuildOverlay sets the drawing origin to it, so client point 0, 0 stays in
// place only while both use the same value.
constexpr int16_t kOrigin = 25;
// Room below the client area for the caption bar, whose lower edge is 25 under the dialog; at a
// resolution factor of 1 that leaves 5 to spare.
constexpr int16_t kCaptionBelow = 30;
constexpr const char* kCaption = "E D I T E D   D I A L O G";

using Rect16 = tui::OverlayDraw::Rect16;

// The window's colour key is black, so black is drawn as the nearest colour that shows.
void SetPen(tui::OverlayDraw& overlay, int32_t style, int16_t red, int16_t green, int16_t blue)
{
    overlay.style = style;
    if (red == 0 && green == 0 && blue == 0) red = green = blue = 1;
    overlay.colour = {red, green, blue};
}

// Moves a control's rectangle by the offset that the view reports for its own point 0, 0. With an
// offset of 10, 20 the rectangle 30, 50, 80, 70 becomes 20, 30, 70, 50.
Rect16 Shifted(const ControlRect& r, int16_t ox, int16_t oy)
{
    return {static_cast<int16_t>(r[0] - ox), static_cast<int16_t>(r[1] - oy), static_cast<int16_t>(r[2] - ox),
            static_cast<int16_t>(r[3] - oy)};
}

bool operator!=(const Rect16& a, const Rect16& b)
{
    return a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1;
}

// One line along each inner edge whose padding is positive.
void DrawPaddingLines(tui::OverlayDraw& overlay, const Rect16& r, const std::array<int16_t, 4>& paddings)
{
    // A positive padding moves its edge inwards, with sign 1 for left and top and -1 for right and
    // bottom; zero or negative leaves it in place. For 10, 10, 110, 60 with paddings 5, 0, 5, 0
    // the lines stand at x 15 and 105, both from y 10 to 60.
    const auto inner = [&](int side, int16_t edge, int sign) {
        return paddings[side] > 0 ? static_cast<int16_t>(edge + sign * paddings[side]) : edge;
    };
    const int16_t l = inner(0, r.x0, 1), t = inner(1, r.y0, 1), rr = inner(2, r.x1, -1), b = inner(3, r.y1, -1);
    if (paddings[0] > 0) overlay.AddLine(l, t, l, b, 1);
    if (paddings[1] > 0) overlay.AddLine(l, t, rr, t, 1);
    if (paddings[2] > 0) overlay.AddLine(rr, t, rr, b, 1);
    if (paddings[3] > 0) overlay.AddLine(l, b, rr, b, 1);
}

void AddHandle(tui::OverlayDraw& overlay, int16_t x, int16_t y, int16_t inflate)
{
    overlay.AddRectInflated(x, y, x, y, inflate, 1);
}

}  // namespace

void DialogEditor::RebuildOverlay()
{
    // The list is emptied and filled again under the lock, so the overlay's own thread does not
    // draw a half-built picture.
    overlay.Lock();
    overlay.ClearCommands();
    // Starts out false on each rebuild; DrawControlMarks sets it once a stored rectangle really is
    // drawn.
    storedRectsShown = false;
    if (editedDialog) {
        const int16_t w = editedDialog->clientWidth, h = editedDialog->clientHeight;
        overlay.origin = {kOrigin, kOrigin};
        // The same factor sizes the window in FollowEditedDialog, so the coordinates below can
        // stay in the dialog's own units.
        overlay.scale = editedDialog->resolutionFactor;
        SetPen(overlay, tui::OverlayDraw::kFilled, 0, 180, 0);
        // For a dialog 400 high the bar runs from 407 to 425, clear of the client area.
        overlay.AddRect(0, static_cast<int16_t>(h + 7), w, static_cast<int16_t>(h + 25), 1);
        SetPen(overlay, tui::OverlayDraw::kSolid, 255, 255, 255);
        overlay.AddText({4, static_cast<int16_t>(h + 10)}, kCaption);
        if (editedView) {
            // In this tracking state the drag spans a band from the press point to the current
            // one. The second corner may lie left of or above the first.
            if (trackingState == 10) {
                SetPen(overlay, tui::OverlayDraw::kDotted, 0, 0, 210);
                overlay.AddRect(pressPoint[0], pressPoint[1], currentPoint[0], currentPoint[1], 1);
            }
            int16_t ox = 0, oy = 0;
            editedView->ToClientCoords(ox, oy);
            SetPen(overlay, tui::OverlayDraw::kSolid, 0, 200, 0);
            bool showStored = false;
            if (container) {
                const PageUIEdit* page = EditorPage();
                // Stored rectangles need the page's setting, and also either a container below the
                // top level or something selected. A top-level container with nothing selected
                // therefore shows none.
                showStored = page && page->settings.showRectangles && (container->parent || !selection.empty());
                const Rect16 current = Shifted(container->rectangleCurrent, ox, oy);
                const Rect16 stored = Shifted(container->rectangle, ox, oy);
                overlay.AddRectInflated(current, 1, 2);
                if (current != stored) {
                    SetPen(overlay, tui::OverlayDraw::kDotted, 160, 160, 160);
                    // Three nested outlines make the stored frame a thicker band around the same
                    // rectangle.
                    for (int16_t inflate : {2, 1, 0}) overlay.AddRectInflated(stored, inflate, 1);
                }
                SetPen(overlay, tui::OverlayDraw::kSolid, 200, 0, 200);
                DrawPaddingLines(overlay, current, container->paddings);
                // Visible locked children get a diagonal across their stored rectangle, in
                // addition to the marks that children receive further down.
                for (const auto& child : container->children)
                    if (child->isLocked && child->isVisible) {
                        SetPen(overlay, tui::OverlayDraw::kSolid, 255, 150, 150);
                        const Rect16 r = Shifted(child->rectangle, ox, oy);
                        overlay.AddLine(r.x0, r.y0, r.x1, r.y1, 1);
                    }
            } else {
                // With no container the view itself is framed, and its rectangle is used without
                // the offset.
                const auto& v = editedView->rectangleCurrent;
                overlay.AddRectInflated({v[0], v[1], v[2], v[3]}, 1, 2);
            }
            for (const UIControl* control : selection) DrawControlMarks(*control, true, ox, oy, showStored);
            // The container's direct children follow the selection, and those already drawn as
            // selected are skipped.
            if (container)
                for (const auto& child : container->children)
                    if (std::find(selection.begin(), selection.end(), child.get()) == selection.end())
                        DrawControlMarks(*child, false, ox, oy, showStored);
        }
    }
    overlay.Unlock();
    overlay.Invalidate();
}

// Draws the stored rectangle, current rectangle, margins, paddings and handles in that order.
// Selected controls get the stronger colours.
void DialogEditor::DrawControlMarks(const UIControl& control, bool selected, int16_t ox, int16_t oy, bool showStored)
{
    const Rect16 current = Shifted(control.rectangleCurrent, ox, oy);
    const Rect16 stored = Shifted(control.rectangle, ox, oy);
    if (showStored && stored != current) {
        storedRectsShown = true;
        const int16_t rg = selected ? 110 : 200;
        SetPen(overlay, tui::OverlayDraw::kDashed, rg, rg, 255);
        overlay.AddRectInflated(stored, 0, 1);
        SetPen(overlay, tui::OverlayDraw::kSolid, rg, rg, 255);
        // Joins the centres of the stored and current rectangles, which shows how far and which
        // way the control has been moved from its stored place.
        overlay.AddLine(static_cast<int16_t>((stored.x0 + stored.x1) / 2),
                        static_cast<int16_t>((stored.y0 + stored.y1) / 2),
                        static_cast<int16_t>((current.x0 + current.x1) / 2),
                        static_cast<int16_t>((current.y0 + current.y1) / 2), 1);
    }
    const int16_t red = selected ? 0 : 200, green = selected ? 255 : 220, blue = selected ? 0 : 200;
    SetPen(overlay, tui::OverlayDraw::kSolid, red, green, blue);
    overlay.AddRectInflated(current, 0, 1);
    const auto& m = control.margins;
    // The margin frame appears when at least one side is positive, and only positive sides move
    // outwards. With margins 4, 0, 0, 0 just the left edge shifts, for instance from 20 to 16.
    if (std::any_of(m.begin(), m.end(), [](int16_t v) { return v > 0; })) {
        SetPen(overlay, tui::OverlayDraw::kDotted, red, green, blue);
        const auto grown = [](int16_t edge, int16_t margin, int sign) {
            return margin > 0 ? static_cast<int16_t>(edge + sign * margin) : edge;
        };
        overlay.AddRectInflated({grown(current.x0, m[0], -1), grown(current.y0, m[1], -1), grown(current.x1, m[2], 1),
                                 grown(current.y1, m[3], 1)},
                                0, 1);
    }
    SetPen(overlay, tui::OverlayDraw::kDotted, 200, 0, 200);
    DrawPaddingLines(overlay, current, control.paddings);
    // Handles belong to selected controls and are left out during any tracking.
    if (!selected || trackingState != 0) return;
    SetPen(overlay, tui::OverlayDraw::kFilled, 100, 150, 100);
    // Handle centres are set in by half the handle size, so the squares lie inside the rectangle.
    // A size of 8 gives centres 4 from the edges and squares reaching from the edge to 8 inside
    // it.
    const int16_t d = static_cast<int16_t>(handleSize / 2);
    const int16_t l = static_cast<int16_t>(current.x0 + d), t = static_cast<int16_t>(current.y0 + d);
    const int16_t r = static_cast<int16_t>(current.x1 - d), b = static_cast<int16_t>(current.y1 - d);
    const int16_t mx = static_cast<int16_t>((current.x0 + current.x1) / 2);
    const int16_t my = static_cast<int16_t>((current.y0 + current.y1) / 2);
    const bool wide = control.isSizeEditable[0] != 0, high = control.isSizeEditable[1] != 0;
    // Several selected controls, or one that cannot be sized in either direction, get a single
    // handle each at the top left.
    if (selection.size() > 1 || (!wide && !high)) {
        AddHandle(overlay, l, t, d);
    } else if (wide && high) {
        // Sizable both ways: four corners and four edge centres. The branches below keep only the
        // edges that can move, left and right for width, top and bottom for height.
        for (const auto& [x, y] : {std::pair{l, t}, {r, t}, {r, b}, {l, b}, {mx, t}, {mx, b}, {r, my}, {l, my}})
            AddHandle(overlay, x, y, d);
    } else if (wide) {
        AddHandle(overlay, r, my, d);
        AddHandle(overlay, l, my, d);
    } else {
        AddHandle(overlay, mx, t, d);
        AddHandle(overlay, mx, b, d);
    }
}

// Reached through IdleHook when the edited dialog idles, so the overlay catches up after that
// dialog has moved or changed size.
void DialogEditor::FollowEditedDialog()
{
    if (!editedDialog || !overlay.IsOpen()) return;
    int16_t x = 0, y = 0;
    DGGetDialogClientPosition(editedDialog->hostId, &x, &y);
    const float s = editedDialog->resolutionFactor;
    // The client size is scaled first and the fixed margins are added unscaled. A 400 by 300
    // dialog at 100, 200 with factor 1.5 gives a window at 75, 175 that is 650 wide and 505 high.
    overlay.SetWindowRect(x - kOrigin, y - kOrigin, static_cast<int32_t>(editedDialog->clientWidth * s) + 2 * kOrigin,
                          static_cast<int32_t>(editedDialog->clientHeight * s) + kOrigin + kCaptionBelow, true);
}

}  // namespace archiCad::ui
