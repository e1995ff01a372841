// The views' host items in their least form and their layout: a split shares its extent by
// the children's weights with a splitter item between each two, a page view gives its pages
// the area inside its paddings in a tab control with one tab page per page.
#include <algorithm>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"

namespace archiCad::ui {

namespace {

constexpr float kMinimumShare = 0.02f;

// Moves the item only when its rectangle changes.
void PlaceItem(int16_t dialog, int16_t item, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (item == 0) return;
    const DGRect now = DGGetItemRect(dialog, item);
    if (now.left == left && now.top == top && now.right == right && now.bottom == bottom) return;
    DGMoveGrowItem(dialog, item, static_cast<int16_t>(left - now.left), static_cast<int16_t>(top - now.top),
                   static_cast<int16_t>((right - left) - (now.right - now.left)),
                   static_cast<int16_t>((bottom - top) - (now.bottom - now.top)));
}

}  // namespace

void UIView::Layout(int16_t width, int16_t height)
{
    auto& r = rectangleCurrent;
    r[2] = static_cast<int16_t>(r[0] + width);
    r[3] = static_cast<int16_t>(r[1] + height);
    const int16_t left = static_cast<int16_t>(r[0] + paddings[0]), top = static_cast<int16_t>(r[1] + paddings[1]);
    const int16_t right = static_cast<int16_t>(r[2] - paddings[2]), bottom = static_cast<int16_t>(r[3] - paddings[3]);
    const int16_t dialog = owner_->hostId;
    if ((type == splitH || type == splitV) && !children_.empty()) {
        std::vector<UIView*> shown;
        for (auto& child : children_)
            if (child->isVisible) shown.push_back(child.get());
        float sum = 0.0f;
        for (UIView* child : shown) {
            child->splitPercent = std::max(child->splitPercent, kMinimumShare);
            sum += child->splitPercent;
        }
        const bool horizontal = type == splitH;
        const int32_t extent = horizontal ? right - left : bottom - top;
        const int32_t gaps = owner_->splitSize * static_cast<int32_t>(shown.empty() ? 0 : shown.size() - 1);
        const int32_t available = std::max(extent - gaps, 0);
        int32_t position = horizontal ? left : top;
        int32_t given = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            UIView* child = shown[i];
            const bool last = i + 1 == shown.size();
            const int32_t share = last
                                      ? available - given
                                      : static_cast<int32_t>(static_cast<float>(available) * child->splitPercent / sum);
            given += share;
            const auto& m = child->margins;
            child->rectangleCurrent[0] = static_cast<int16_t>((horizontal ? position : left) + m[0]);
            child->rectangleCurrent[1] = static_cast<int16_t>((horizontal ? top : position) + m[1]);
            const int32_t childWidth = (horizontal ? share : right - left) - m[0] - m[2];
            const int32_t childHeight = (horizontal ? bottom - top : share) - m[1] - m[3];
            child->Layout(static_cast<int16_t>(std::max(childWidth, 0)),
                          static_cast<int16_t>(std::max(childHeight, 0)));
            position += share;
            if (!last && child->splitterItem) {
                if (horizontal)
                    PlaceItem(dialog, child->splitterItem, static_cast<int16_t>(position), top,
                              static_cast<int16_t>(position + owner_->splitSize), bottom);
                else
                    PlaceItem(dialog, child->splitterItem, left, static_cast<int16_t>(position), right,
                              static_cast<int16_t>(position + owner_->splitSize));
            }
            if (!last) position += owner_->splitSize;
        }
    }
    pageArea = {left, top, right, bottom};
    if (type == page) PlaceItem(dialog, tabControlItem, left, top, right, bottom);
}

void UIView::CreateItems()
{
    if (!isVisible) return;
    const int16_t dialog = owner_->hostId;
    if (type == splitH || type == splitV) {
        for (size_t i = 0; i < children_.size(); ++i) {
            children_[i]->CreateItems();
            if (i + 1 == children_.size()) break;
            const int16_t splitter = DGAppendDialogItem(dialog, DG_ITM_SPLITTER, 0, 0, -100, -100, 0, 0);
            if (!owner_->hiddenSplitters) DGShowItem(dialog, splitter);
            children_[i]->splitterItem = splitter;
            owner_->splitters.push_back({splitter, this, static_cast<int16_t>(i)});
        }
        return;
    }
    if (type != page || pages_.empty()) return;
    const auto& r = rectangleCurrent;
    const int16_t width = static_cast<int16_t>(std::max(r[2] - r[0] - paddings[0] - paddings[2], 0));
    const int16_t height = static_cast<int16_t>(std::max(r[3] - r[1] - paddings[1] - paddings[3], 0));
    tabControlItem = DGAppendDialogItem(dialog, DG_ITM_TABCONTROL, 0, 0, -100, -100, 0, 0);
    for (auto& shown : pages_) {
        DGAppendListEntry(dialog, tabControlItem, GS::UniString::FromUtf8(shown->Title()));
        shown->CreateItems(DGCreateTabPage(dialog, tabControlItem, width, height), width, height);
    }
    DGShowItem(dialog, tabControlItem);
}

void UIView::ResetItemIds()
{
    tabControlItem = 0;
    splitterItem = 0;
    for (auto& shown : pages_) {
        if (shown->tabPageId) DGDestroyTabPage(shown->tabPageId);
        shown->tabPageId = 0;
    }
    for (auto& child : children_) child->ResetItemIds();
}

void UIView::Invalidate()
{
    if (!isVisible || isCollapsed) return;
    if (UIPage* active = GetActivePage(); active && active->tabPageId) DGRedrawDialog(active->tabPageId);
    for (auto& child : children_) child->Invalidate();
}

}  // namespace archiCad::ui
