// Dragging on the edited dialog: the grip a drag starts with (a move, an edge or corner of a
// single selected control, or a rubber band), the drag applied as the start rectangles plus
// the whole displacement so far, and the one-pixel moves of the arrow keys.
#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"

namespace archiCad::ui {

namespace {

// Turns mouse movement into new control rectangles or a new selection. BeginTracking settles the
// selection, stores four start coordinates per control in selection order, and returns the grip.
// Track applies the state in trackingState from those start values and the distance between
// pressPoint and currentPoint, so repeated calls do not add up. The selection must therefore keep
// its order while a move or resize runs. Nudging uses none of this drag state.
enum Tracking : int32_t {
    trackNone = 0,
    trackMove = 1,
    trackLeft = 2,
    trackTop = 3,
    trackRight = 4,
    trackBottom = 5,
    trackTopLeft = 6,
    trackTopRight = 7,
    trackBottomLeft = 8,
    trackBottomRight = 9,
    trackBand = 10
};

bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }

// The grip under a page point of one selected control's laid-out rectangle.
int32_t GripAt(const UIControl& control, int16_t x, int16_t y, int16_t handleSize)
{
    // The strips are handleSize deep, but an edge is gripped only near its middle. For a rectangle
    // 100 wide and 40 high at the origin with a handle size of 6, the top grip covers x 47 to 53
    // and y 0 to 6, so the point (20, 3) means a move.
    const auto& r = control.rectangleCurrent;
    const int32_t l = r[0], t = r[1], rr = r[2], b = r[3];
    const int32_t cx = (l + rr) / 2, cy = (t + b) / 2, g = handleSize, h = g / 2;
    const bool w = control.isSizeEditable[0] != 0, hi = control.isSizeEditable[1] != 0;
    const bool left = Within(x, l, l + g), right = Within(x, rr - g, rr);
    const bool top = Within(y, t, t + g), bottom = Within(y, b - g, b);
    // A corner changes width and height at once, so both must be editable. Corners come before the
    // edges because on a small control the two areas can overlap.
    if (w && hi) {
        if (left && top) return trackTopLeft;
        if (right && top) return trackTopRight;
        if (left && bottom) return trackBottomLeft;
        if (right && bottom) return trackBottomRight;
    }
    if (hi && Within(x, cx - h, cx + h)) {
        if (top) return trackTop;
        if (bottom) return trackBottom;
    }
    if (w && Within(y, cy - h, cy + h)) {
        if (left) return trackLeft;
        if (right) return trackRight;
    }
    return trackMove;
}

}  // namespace

int32_t DialogEditor::BeginTracking(int16_t x, int16_t y, bool extend)
{
    // A press on empty ground makes SelectAt clear the selection. The copy brings it back, so an
    // extending band still has something to add to or take from.
    const std::vector<UIControl*> kept = selection;
    const bool changed = SelectAt(x, y, extend, true);
    if (selection.empty()) {
        selection = kept;
        return trackBand;
    }
    // The design rectangles are stored, since those are what Track changes; control i starts at
    // index 4 * i.
    startRects.clear();
    for (const UIControl* control : selection)
        startRects.insert(startRects.end(), control->rectangle.begin(), control->rectangle.end());
    // Resizing needs a single control that was already selected before the press. The press that
    // first selects a control can only start a move.
    if (changed || selection.size() > 1 || !editedView) return trackMove;
    // This conversion comes after SelectAt, which takes the untouched point and converts a copy of
    // its own.
    editedView->ToClientCoords(x, y);
    return GripAt(*selection.front(), x, y, handleSize);
}

void DialogEditor::Track(bool finish, bool extend)
{
    if (trackingState == trackNone) return;
    if (trackingState == trackBand) {
        // While the band is being drawn only the overlay is updated; the selection changes once,
        // at the end.
        if (!finish) {
            RequestUpdate(updateOverlay);
            return;
        }
        trackingState = trackNone;
        if (container && editedView) {
            int16_t x0 = pressPoint[0], y0 = pressPoint[1], x1 = currentPoint[0], y1 = currentPoint[1];
            editedView->ToClientCoords(x0, y0);
            editedView->ToClientCoords(x1, y1);
            // Sorting the corners lets the band be drawn in any direction: from (80, 60) to (20,
            // 10) it becomes {20, 10, 80, 60}.
            const ControlRect band{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
            const std::vector<UIControl*> touched = container->ChildrenInRect(band, RectKind::current, true);
            // Without extend the touched controls replace the selection, so a band over nothing
            // clears it.
            if (!extend) {
                selection = touched;
            } else {
                std::vector<UIControl*> added;
                for (UIControl* control : touched)
                    if (std::find(selection.begin(), selection.end(), control) == selection.end())
                        added.push_back(control);
                // An extending band adds whatever is new and removes only when nothing is. With A
                // and B selected, a band over B and C gives A, B, C, while a band over B alone
                // leaves A.
                if (!added.empty())
                    selection.insert(selection.end(), added.begin(), added.end());
                else
                    std::erase_if(selection, [&](const UIControl* c) {
                        return std::find(touched.begin(), touched.end(), c) != touched.end();
                    });
            }
            OnSelectionChanged();
        }
        RequestUpdate(updateOverlay);
        PostPageChange(false);
        return;
    }
    const int16_t dx = static_cast<int16_t>(currentPoint[0] - pressPoint[0]);
    const int16_t dy = static_cast<int16_t>(currentPoint[1] - pressPoint[1]);
    // These three grips write the rectangle directly instead of going through moveTo, so they
    // count as a change from the start.
    bool changed = trackingState == trackRight || trackingState == trackBottom || trackingState == trackBottomRight;
    // The second condition stops the loop before a control that has no complete set of start
    // coordinates.
    for (size_t i = 0; i < selection.size() && 4 * i + 3 < startRects.size(); ++i) {
        UIControl& control = *selection[i];
        const int16_t* s = &startRects[4 * i];
        ControlRect& r = control.rectangle;
        // Moves by what is still missing to reach the target, not by the whole drag. With a start
        // of 10, a drag of 7 and a left edge already at 15, it moves by 2; a second call at the
        // same point does nothing.
        const auto moveTo = [&](bool horizontal, bool vertical) {
            const int16_t mx = horizontal ? static_cast<int16_t>(s[0] + dx - r[0]) : int16_t{0};
            const int16_t my = vertical ? static_cast<int16_t>(s[1] + dy - r[1]) : int16_t{0};
            if (mx == 0 && my == 0) return;
            control.MoveBy(mx, my);
            changed = true;
        };
        switch (trackingState) {
        case trackMove: moveTo(true, true); break;
        case trackLeft:
            moveTo(true, false);
            // A move carries the whole rectangle, so the right edge is put back to its start.
            // Dragging the left edge of 10 to 60 by 5 gives 15 to 60: 45 wide instead of 50.
            r[2] = s[2];
            break;
        case trackTop:
            moveTo(false, true);
            r[3] = s[3];
            break;
        case trackRight: r[2] = static_cast<int16_t>(s[2] + dx); break;
        case trackBottom: r[3] = static_cast<int16_t>(s[3] + dy); break;
        case trackTopLeft:
            moveTo(true, true);
            r[2] = s[2];
            r[3] = s[3];
            break;
        // Each axis is handled by itself: the top edge moves with the bottom restored, while the
        // right edge follows dx.
        case trackTopRight:
            moveTo(false, true);
            r[2] = static_cast<int16_t>(s[2] + dx);
            r[3] = s[3];
            break;
        case trackBottomLeft:
            moveTo(true, false);
            r[2] = s[2];
            r[3] = static_cast<int16_t>(s[3] + dy);
            break;
        case trackBottomRight:
            r[2] = static_cast<int16_t>(s[2] + dx);
            r[3] = static_cast<int16_t>(s[3] + dy);
            break;
        default: break;
        }
    }
    // The state is cleared before the change is posted, and the final post goes out even if this
    // last call moved nothing.
    if (finish) {
        trackingState = trackNone;
        PostPageChange(false);
    } else if (changed) {
        PostPageChange(false);
    }
}

// Each call moves the design positions at once, with no start rectangles. The resize event and the
// new overlay follow only if a page is being shown.
void DialogEditor::NudgeSelection(bool vertical, int16_t amount)
{
    for (UIControl* control : selection)
        control->MoveBy(vertical ? int16_t{0} : amount, vertical ? amount : int16_t{0});
    UIPage* page = editedDialog && editedView ? editedView->GetActivePage() : nullptr;
    if (!page) return;
    UIContext::Get().PostEvent("pageResize", page, nullptr, false, 2);
    RebuildOverlay();
}

}  // namespace archiCad::ui
