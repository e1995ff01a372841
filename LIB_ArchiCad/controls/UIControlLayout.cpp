// The anchor layout of a control tree, one axis at a time: each control's current
// rectangle from its design rectangle, its anchors (to the parent, to a neighbour, or
// none), margins, paddings, auto size and size limits; then moving the host items to the
// computed rectangles. Rectangles are in page coordinates, not relative to the parent;
// the arithmetic runs on the 16-bit values widened to 32 bits.
#include <cstdint>

#include "LIB_ArchiCad/controls/UIControl.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTextSize.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kNearTolerance = 4;
// Far more control layouts than a page of thousands of controls, nested deep, needs; a
// fraction of a second.
constexpr uint64_t kLayoutBudget = 2'000'000;
uint64_t layoutsLeft = kLayoutBudget;  // UI thread only
constexpr int32_t kNoGap = 32767;      // no gap this large is ever accepted

int16_t I16(int32_t value) { return static_cast<int16_t>(value); }

int32_t Extent(const ControlRect& r, int axis) { return r[axis + 2] - r[axis]; }

// The minimum wins over the maximum; only the end edge moves.
void ClampSize(UIControl& control, int axis)
{
    ControlRect& r = control.rectangleCurrent;
    if (Extent(r, axis) > control.sizeMax[axis]) r[axis + 2] = I16(r[axis] + control.sizeMax[axis]);
    if (Extent(r, axis) < control.sizeMin[axis]) r[axis + 2] = I16(r[axis] + control.sizeMin[axis]);
}

// Both ranges across the axis touch or overlap, ends included.
bool OverlapAcross(const ControlRect& a, const ControlRect& b, int axis)
{
    const int across = 1 - axis;
    const auto within = [](int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; };
    return within(b[across], a[across], a[across + 2]) || within(b[across + 2], a[across], a[across + 2]) ||
           within(a[across], b[across], b[across + 2]) || within(a[across + 2], b[across], b[across + 2]);
}

// The nearest visible sibling before (step -1) or after (step +1) the control in child order.
UIControl* VisibleNeighbour(const UIControl& control, int step)
{
    const UIControl* parent = control.parent;
    if (!parent) return nullptr;
    const auto& siblings = parent->children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at].get() != &control) ++at;
    if (at == siblings.size()) return nullptr;
    for (size_t i = at; step < 0 ? i-- > 0 : ++i < siblings.size();)
        if (parent->IsVisibleChild(*siblings[i])) return siblings[i].get();
    return nullptr;
}

}  // namespace

void UIControl::BroadcastNotify(int32_t code, void* data)
{
    switch (code) {
    case notifyClearLaidOut: laidOut = false; break;
    case notifyClearMoved: moved = false; break;
    case notifyItemsDestroyed:
        itemId = 0;
        OnNotify(code, data);
        break;
    default: OnNotify(code, data); break;
    }
    for (auto& child : children) child->BroadcastNotify(code, data);
}

void UIControl::StartLayoutBudget() { layoutsLeft = kLayoutBudget; }
bool UIControl::LayoutBudgetSpent() { return layoutsLeft == 0; }

void UIControl::LayoutAxis(int axis)
{
    if (laidOut || layoutsLeft == 0 || !IsVisibleInTree() || !shown) return;
    --layoutsLeft;
    laidOut = true;
    const int start = axis, end = axis + 2;
    if (parent) {
        rectangleCurrent[start] = rectangle[start];
        rectangleCurrent[end] = rectangle[end];
    }
    if (autoSize[axis] != 0) {
        if (!children.empty()) {
            for (auto& child : children) child->LayoutAxis(axis);
            FitToChildren(axis, true);
        } else if (axis == 0 && itemId != 0) {
            const DG::Utils::TextDimensions measured = DG::Utils::GetTextDimensions(
                DGGetItemText(DialogId(), itemId), DGGetItemFont(DialogId(), itemId), 500, 500, 1.0, false);
            rectangleCurrent[2] = I16(rectangle[0] + measured.width);
        }
    }
    ClampSize(*this, axis);
    ApplyAnchors(axis);
    ClampSize(*this, axis);
    // The children follow the final rectangle, even those laid out earlier in this pass.
    for (auto& child : children) child->BroadcastNotify(notifyClearLaidOut, nullptr);
    for (auto& child : children) child->LayoutAxis(axis);
}

void UIControl::ApplyAnchors(int axis)
{
    if (!parent) return;
    ControlRect& current = rectangleCurrent;
    const int32_t size = Extent(current, axis);
    for (int side = 0; side < 2; ++side) {
        const int edge = side == 0 ? axis : axis + 2;
        const int opposite = side == 0 ? axis + 2 : axis;
        const int32_t sign = side == 0 ? 1 : -1;
        const auto fromParent = [&] {
            return I16(parent->rectangleCurrent[edge] + sign * (parent->paddings[edge] + margins[edge]));
        };
        const auto fromSibling = [&](UIControl& sibling) {
            sibling.LayoutAxis(axis);  // a no-op once it carries its mark, which ends cycles
            return I16(sibling.rectangleCurrent[opposite] + sign * (sibling.margins[opposite] + margins[edge]));
        };
        bool set = true;
        switch (anchors[edge]) {
        case anchorFix:
            current[edge] = I16(rectangle[edge] + (parent->rectangleCurrent[edge] - parent->rectangle[edge]));
            break;
        case anchorNear:
        case anchorNearNext: {
            UIControl* sibling = FindNearestSibling(axis, side, anchors[edge] == anchorNearNext, kNearTolerance);
            current[edge] = sibling ? fromSibling(*sibling) : fromParent();
            break;
        }
        case anchorNext: {
            UIControl* sibling = VisibleNeighbour(*this, side == 0 ? -1 : 1);
            current[edge] = sibling ? fromSibling(*sibling) : fromParent();
            break;
        }
        case anchorPrev:
            if (UIControl* sibling = VisibleNeighbour(*this, side == 0 ? 1 : -1))
                current[edge] = fromSibling(*sibling);
            else
                set = false;
            break;
        case anchorParent: current[edge] = fromParent(); break;
        default: set = false; break;
        }
        if (!set || anchors[opposite] != anchorNone) continue;
        if (side == 0)
            current[axis + 2] = I16(current[axis] + size);
        else
            current[axis] = I16(current[axis + 2] - size);
    }
}

void UIControl::FitToChildren(int axis, bool onlyVisible)
{
    const int start = axis, end = axis + 2;
    bool first = true;
    for (const auto& owned : children) {
        const UIControl& child = *owned;
        if (onlyVisible && !IsVisibleChild(child)) continue;
        const ControlRect& at = child.rectangleCurrent;
        // A fixed edge keeps the gap the design gives it on its side, before the first
        // child as after the last; another edge keeps the margin and padding.
        const int32_t needStart = child.anchors[start] == anchorFix
                                      ? at[start] - (child.rectangle[start] - rectangle[start])
                                      : at[start] - (child.margins[start] + paddings[start]);
        const int32_t needEnd = child.anchors[end] == anchorFix ? at[end] + (rectangle[end] - child.rectangle[end])
                                                                : at[end] + (child.margins[end] + paddings[end]);
        if (first || needStart < rectangleCurrent[start]) rectangleCurrent[start] = I16(needStart);
        if (first || needEnd > rectangleCurrent[end]) rectangleCurrent[end] = I16(needEnd);
        first = false;
    }
}

UIControl* UIControl::FindNearestSibling(int axis, int side, bool nextOnly, int16_t tolerance) const
{
    if (!parent) return nullptr;
    UIControl* nearest = nullptr;
    int32_t best = kNoGap;
    bool before = true;  // the sibling comes before the control in child order
    for (const auto& owned : parent->children) {
        UIControl* sibling = owned.get();
        if (sibling == this) {
            before = false;
            continue;
        }
        if (!parent->IsVisibleChild(*sibling)) continue;
        if (nextOnly && (side == 0 ? !before : before)) continue;
        if (!OverlapAcross(rectangle, sibling->rectangle, axis)) continue;
        const int32_t gap =
            side == 0 ? rectangle[axis] - sibling->rectangle[axis + 2] : sibling->rectangle[axis] - rectangle[axis + 2];
        if (gap >= -tolerance && gap < best) {
            best = gap;
            nearest = sibling;
        }
    }
    return nearest;
}

void UIControl::PlaceItems(int16_t offsetX, int16_t offsetY, int16_t scrollX, int16_t scrollY)
{
    if (!IsVisibleInTree() || !shown) return;
    const bool ownDialog = ownHostRef.dialogId != 0;  // a tab control: its children lie in its own tab page
    for (auto& child : children) {
        if (ownDialog)
            child->PlaceItems(0, 0, I16(-rectangleCurrent[0]), I16(-rectangleCurrent[1]));
        else
            child->PlaceItems(offsetX, offsetY, scrollX, scrollY);
    }
    if (!parent || itemId == 0) return;
    // The host is asked where the item is only once after its creation; later the placed
    // rectangle stands for it.
    ControlRect place = placedRect;
    const bool unplaced =
        place[0] == notPlaced || place[1] == notPlaced || place[2] == notPlaced || place[3] == notPlaced;
    if (unplaced) {
        const ControlRect host = GetItemRectInPage();
        for (size_t k = 0; k < 4; ++k)
            if (place[k] == notPlaced) place[k] = host[k];
    }
    if (ownDialog) {
        place[0] = I16(place[0] + offsetX);
        place[2] = I16(place[2] + offsetX);
        place[1] = I16(place[1] + offsetY);
        place[3] = I16(place[3] + offsetY);
    }
    const ControlRect& r = rectangleCurrent;
    const int32_t dx = r[0] + scrollX - place[0];
    const int32_t dy = r[1] + scrollY - place[1];
    const int32_t dw = Extent(r, 0) - (place[2] - place[0]);
    const int32_t dh = Extent(r, 1) - (place[3] - place[1]);
    if (dx == 0 && dy == 0 && dw == 0 && dh == 0) return;
    moved = true;
    DGMoveGrowItem(DialogId(), itemId, I16(dx), I16(dy), I16(dw), I16(dh));
    placedRect = {I16(scrollX + r[0]), I16(scrollY + r[1]), I16(scrollX + r[2]), I16(scrollY + r[3])};
    OnResize();
}

}  // namespace archiCad::ui
