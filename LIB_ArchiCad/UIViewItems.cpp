// The views' host items: splitters between split children, and on each leaf the dock
// toggles (top-right leaf only), the context-menu handle, the title roll-down, two scroll
// bars and, for a page view, a tab control with one blank tab page per page. Every item is
// made at the placeholder position and placed by the layout.
#include <algorithm>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/UCRollDown.h"

namespace archiCad::ui {

namespace {

constexpr int16_t kAway = -100;
constexpr int16_t kTabPageSide = 400;
constexpr int16_t kTabPageFixPoint = 1;

int16_t Append(int16_t dialog, int16_t type, int16_t variant, int32_t data, int16_t width, int16_t height,
               int16_t y = kAway)
{
    return DGAppendDialogItem(dialog, type, variant, data, kAway, y, width, height);
}

}  // namespace

void UIView::CreateItems(bool dockFlag)
{
    if (!isVisible) return;
    carriesDockToggles = false;
    UIDialog& dialog = *owner_;
    const int16_t host = dialog.hostId;
    if (type == splitH || type == splitV) {
        const bool horizontal = type == splitH;
        // In a horizontal split the last child is the right one, in a vertical split the first
        // is the top one: the flag goes down to the top-right leaf.
        const size_t dockChild = horizontal ? children_.size() - 1 : 0;
        UIView* previous = nullptr;
        size_t previousIndex = 0;
        for (size_t i = 0; i < children_.size(); ++i) {
            UIView& child = *children_[i];
            if (!child.isVisible) continue;
            if (previous) {
                const int16_t variant = static_cast<int16_t>((horizontal ? 1 : 0) + (dialog.hiddenSplitters ? 2 : 0));
                const int16_t splitter = Append(host, DG_ITM_SPLITTER, variant, 0, 0, 0);
                DGShowItem(host, splitter);
                // The record names the child before the splitter, so that a drag divides the two
                // visible neighbours even when an invisible child lies between them.
                dialog.splitters.push_back({splitter, this, static_cast<int16_t>(previousIndex)});
                previous->splitterItem = splitter;
            }
            child.CreateItems(dockFlag && i == dockChild);
            previous = &child;
            previousIndex = i;
        }
        return;
    }
    carriesDockToggles = dockFlag;
    if (dockFlag && dialog.hasDockToggles) {
        for (int16_t& toggle : dialog.dockToggleItems) {
            toggle = Append(host, DG_ITM_USERITEM, 0, 0, 0, 0);
            DGShowItem(host, toggle);
        }
        dialog.UpdateDockToggleColor();
    }
    if (isEditable) {
        contextMenuItem = Append(host, DG_ITM_USERITEM, 0, 1, 0, 0);
        DGUserSetBackgroundColor(host, contextMenuItem, 0xB9B9, 0xB9B9, 0xB9B9);
        DGSetItemText(host, contextMenuItem, GS::UniString());
        DGShowItem(host, contextMenuItem);
    }
    titleItem = Append(host, DG_ITM_USERCONTROL, 0, UC_ROLLDOWN, 90, 14);
    hScrollItem = Append(host, DG_ITM_SCROLLBAR, 2, 0, 90, 14);
    vScrollItem = Append(host, DG_ITM_SCROLLBAR, 2, 0, 14, 90);
    if (type != page) return;
    tabControlItem = Append(host, DG_ITM_TABCONTROL, pages_.size() <= 1 ? 1 : 0, 0, 0, 0, 100);
    for (size_t i = 0; i < pages_.size(); ++i) {
        UIPage& shown = *pages_[i];
        const int16_t tab = static_cast<int16_t>(i + 1);
        DGTabControlInsertItem(host, tabControlItem, tab);
        DGTabControlSetItemText(host, tabControlItem, tab, GS::UniString::FromUtf8(shown.Title()));
        shown.tabPageId = DGCreateBlankTabPage(host, tabControlItem, tab, kTabPageSide, kTabPageSide);
        shown.pageItemId = tabControlItem;
        shown.CreateItems(true);
        DGSetTabPageFixPoint(shown.tabPageId, kTabPageFixPoint);
    }
    DGShowItem(host, tabControlItem);
}

void UIView::ResetItemIds()
{
    tabControlItem = contextMenuItem = titleItem = splitterItem = hScrollItem = vScrollItem = 0;
    carriesDockToggles = false;
    for (auto& shown : pages_) shown->RemoveItems();
    for (auto& child : children_) child->ResetItemIds();
}

UIView* UIView::FindByItem(int16_t item)
{
    if (item != 0 && (item == titleItem || item == hScrollItem || item == vScrollItem)) return this;
    for (auto& child : children_)
        if (UIView* found = child->FindByItem(item)) return found;
    return nullptr;
}

void UIView::Invalidate()
{
    if (!isVisible || isCollapsed) return;
    if (UIPage* active = GetActivePage(); active && active->tabPageId) DGInvalidateItem(active->tabPageId, 0);
    for (auto& child : children_) child->Invalidate();
}

void UIView::ToClientCoords(int16_t& x, int16_t& y) const
{
    const UIPage* active = GetActivePage();
    if (!active) return;
    const DGRect client = DGTabControlGetClientRect(owner_->hostId, tabControlItem);
    x = static_cast<int16_t>(x - client.left - active->scrollOffset[0]);
    y = static_cast<int16_t>(y - client.top - active->scrollOffset[1]);
}

}  // namespace archiCad::ui
