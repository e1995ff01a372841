// A page's whole layout: the control tree laid out on both axes, the view's scroll bars
// where the content is larger than the view's page area, the page item over that area,
// the shown and enabled states, and the items moved to their places, scrolled.
#include <array>
#include <cstdint>
#include <string>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/achost/HostDialogItems.h"
#include "foundation/ErrorLog.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGScrollBar.h"
#include "platform/dg/DGTabControl.h"

namespace archiCad::ui {

namespace {

int16_t I16(int32_t value) { return static_cast<int16_t>(value); }

void LayOutRoot(UIControl& root, int axis)
{
    root.laidOut = false;
    for (auto& child : root.children) child->BroadcastNotify(UIControl::notifyClearLaidOut, nullptr);
    root.LayoutAxis(axis);
}

// The root spans `extent` from 0 on the axis and the tree is laid out to it.
void LayOutRootTo(UIControl& root, int axis, int32_t extent)
{
    root.rectangleCurrent[axis] = 0;
    root.rectangleCurrent[axis + 2] = I16(extent);
    LayOutRoot(root, axis);
}

int32_t Extent(const ControlRect& r, int axis) { return r[axis + 2] - r[axis]; }

}  // namespace

void UIPage::LayoutItems(int16_t width, int16_t height)
{
    if (!layoutEnabled) return;
    UIControl::StartLayoutBudget();
    root.rectangleCurrent = {0, 0, width, height};
    for (int axis = 0; axis < 2; ++axis) LayOutRoot(root, axis);
    scrollOffset = {0, 0};

    const int16_t host = hostView ? hostView->Owner().hostId : 0;
    const std::array<int16_t, 4> area = hostView ? hostView->pageArea : std::array<int16_t, 4>{0, 0, width, height};
    const std::array<int16_t, 2> bars = {hostView ? hostView->hScrollItem : int16_t{0},
                                         hostView ? hostView->vScrollItem : int16_t{0}};
    std::array<int32_t, 2> avail = {area[2] - area[0], area[3] - area[1]};
    const std::array<int32_t, 2> content = {Extent(root.rectangleCurrent, 0), Extent(root.rectangleCurrent, 1)};

    // A horizontal bar takes height, a vertical one width; the second pass catches the bar
    // that only the other one's share makes necessary.
    std::array<bool, 2> need = {false, false};
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 2; ++axis)
            if (!need[axis] && allowScroll[axis] != 0 && content[axis] > avail[axis]) {
                need[axis] = true;
                avail[1 - axis] -= scrollSize[axis];
            }
    for (int axis = 0; axis < 2; ++axis) {
        if (!need[axis] || bars[axis] == 0) continue;
        if (axis == 0)
            achost::MoveGrowItem(host, bars[0], area[0], I16(area[1] + avail[1]), I16(avail[0]), scrollSize[0]);
        else
            achost::MoveGrowItem(host, bars[1], I16(area[0] + avail[0]), area[1], scrollSize[1], I16(avail[1]));
        DGScrollBarSetPageSize(host, bars[axis], content[axis]);
        DGSetItemMinLong(host, bars[axis], 0);
        DGSetItemMaxLong(host, bars[axis], content[axis] - avail[axis]);
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (need[axis]) {
            LayOutRootTo(root, axis, avail[axis]);
            if (Extent(root.rectangleCurrent, axis) > avail[axis]) {
                scrollOffset[axis] = I16(bars[axis] != 0 ? -DGGetItemValLong(host, bars[axis]) : 0);
                if (bars[axis] != 0) achost::ShowItem(host, bars[axis]);
                continue;
            }
            need[axis] = false;
            avail[1 - axis] += scrollSize[axis];
        }
        if (bars[axis] != 0) achost::HideItem(host, bars[axis]);
    }
    // A vertical bar that stays takes its width from the content too, so that nothing is
    // cut off behind it.
    if (need[1] && !need[0] && root.rectangleCurrent[2] != avail[0]) LayOutRootTo(root, 0, avail[0]);

    if (UIControl::LayoutBudgetSpent()) {
        const std::string what =
            "\"" + idName.substr(0, 200) + "\": the layout needs too much work; it stops before its end";
        tutil::LogError("page layout", what.c_str());
    }

    if (pageItemId != 0 && host != 0)
        achost::MoveGrowItem(host, pageItemId, area[0], area[1], I16(avail[0]), I16(avail[1]));
    root.ApplyStates(*this, true, true);
    // The page's coordinates start at the page item's client area, below a strip of tabs.
    const DGRect pageItem = DGTabControlGetClientRect(DGGetTabPageParentId(tabPageId), pageItemId);
    root.PlaceItems(I16(-pageItem.left), I16(-pageItem.top), scrollOffset[0], scrollOffset[1]);
    OnResized();
}

}  // namespace archiCad::ui
