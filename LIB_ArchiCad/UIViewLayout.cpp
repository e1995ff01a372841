// The layout of the view tree over the dialog's client area: a split gives fixed and
// folded children (vertical splits only) their extent first and shares the rest by the
// children's weights, with a splitter between neighbours that can both be resized; a leaf
// places its dock toggles, handle, title and tab control and gives its active page the area
// inside the title and border.
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/achost/HostDialogItems.h"
#include "platform/dg/UCRollDown.h"

namespace archiCad::ui {

namespace {

// A weight never falls below this once laid out, so that no view shrinks to nothing.
constexpr float kMinimumShare = 0.02f;
constexpr int16_t kHandleSide = 4;

// Coordinates are summed in 32 bits and narrowed here when stored or handed on; the value has to
// fit 16 bits, as it is not clamped.
int16_t I16(int32_t value) { return static_cast<int16_t>(value); }

// What the first pass of a split's layout settles for one visible child and the second pass reads.
// Two passes are needed because no share can be computed before the reserved extent and the sum of
// weights are complete.
struct Placed {
    UIView* child = nullptr;
    bool fixed = false;
    int32_t fixedExtent = 0;
    bool splitterUsed = false;
};

// For any other style the result is -1, and PlaceItems then leaves the title's font as it is.
int16_t RollDownFont(int16_t titleStyle)
{
    switch (titleStyle) {
    case UIView::normal: return 0;
    case UIView::bold: return UC_ROLLDOWN_BOLD;
    case UIView::italic: return UC_ROLLDOWN_ITALIC;
    default: return -1;
    }
}

}  // namespace

// The caller has already stored the view's left and top in rectangleCurrent, and passes its extent
// without margins. Children are laid out recursively; right and bottom are filled in only at the
// end.
void UIView::Layout(int16_t width, int16_t height)
{
    const int32_t border = owner_->borderSize, split = owner_->splitSize;
    const int32_t x0 = rectangleCurrent[0] + paddings[0], y0 = rectangleCurrent[1] + paddings[1];
    const int32_t innerWidth = width - paddings[2] - paddings[0];
    const int32_t innerHeight = height - paddings[3] - paddings[1];
    if (type == splitH || type == splitV) {
        const bool horizontal = type == splitH;
        const int16_t host = owner_->hostId;
        std::vector<UIView*> visible;
        for (auto& child : children_)
            if (child->isVisible) visible.push_back(child.get());
        int32_t reserved = 0;
        float weights = 0.0f;
        std::vector<Placed> placed;
        for (size_t i = 0; i < visible.size(); ++i) {
            UIView& child = *visible[i];
            Placed entry{&child};
            // Folding is tested before the fixed size, so a folded view of fixed size takes only
            // its title and borders: with border 5 and title 14 that is 24.
            if (!horizontal && child.isCollapsed) {
                entry.fixed = true;
                entry.fixedExtent = 2 * border + child.titleSize;
            } else if (!horizontal && child.isSizeFixed) {
                // The title's height counts even when the title is off.
                entry.fixed = true;
                entry.fixedExtent = 2 * border + child.fixedSize + child.titleSize;
            }
            reserved += entry.fixedExtent;
            // The raised weight is written back to the child, so it also holds for later layouts.
            if (child.splitPercent < kMinimumShare) child.splitPercent = kMinimumShare;
            // A splitter belongs to the child before it. In a vertical split it works only if both
            // neighbours take weighted shares; otherwise it reserves no room and is hidden below.
            if (child.splitterItem != 0) {
                const UIView* next = i + 1 < visible.size() ? visible[i + 1] : nullptr;
                entry.splitterUsed = horizontal || (!entry.fixed && next && !next->isSizeFixed && !next->isCollapsed);
                if (entry.splitterUsed) reserved += split;
            }
            // Weights need not add up to 1, since each share is divided by their sum.
            if (!entry.fixed) weights += child.splitPercent;
            placed.push_back(entry);
        }
        // The running edge. With an inner width of 400, a split of 4 and weights 1.5 and 0.5, 396
        // is shared as 297 and 99: the splitter stands at 297 from x0 and the second child starts
        // at 301.
        int32_t c = horizontal ? x0 : y0;
        for (const Placed& entry : placed) {
            UIView& child = *entry.child;
            const auto& m = child.margins;
            if (horizontal) {
                const int32_t share =
                    static_cast<int32_t>(static_cast<float>(innerWidth - reserved) * (child.splitPercent / weights));
                // Margins come out of the child's own share, so the running edge still advances by
                // the whole share.
                child.rectangleCurrent[0] = I16(c + m[0]);
                child.rectangleCurrent[1] = I16(y0 + m[1]);
                child.Layout(I16(share - m[2] - m[0]), I16(innerHeight - m[3] - m[1]));
                c += share;
            } else {
                const int32_t share = entry.fixed ? entry.fixedExtent
                                                  : static_cast<int32_t>(static_cast<float>(innerHeight - reserved) *
                                                                         (child.splitPercent / weights));
                child.rectangleCurrent[0] = I16(x0 + m[0]);
                child.rectangleCurrent[1] = I16(c + m[1]);
                child.Layout(I16(innerWidth - m[2] - m[0]), I16(share - m[3] - m[1]));
                c += share;
            }
            if (entry.splitterUsed) {
                if (horizontal)
                    achost::MoveGrowItem(host, child.splitterItem, I16(c), I16(y0), I16(split - 1), I16(innerHeight));
                else
                    achost::MoveGrowItem(host, child.splitterItem, I16(x0), I16(c), I16(innerWidth), I16(split - 1));
                achost::ShowItem(host, child.splitterItem);
                c += split;
            } else if (child.splitterItem != 0) {
                achost::HideItem(host, child.splitterItem);
            }
        }
    }
    // PlaceItems reads all four edges, so these two must be set before it runs.
    rectangleCurrent[2] = I16(rectangleCurrent[0] + width);
    rectangleCurrent[3] = I16(rectangleCurrent[1] + height);
    PlaceItems();
}

void UIView::PlaceItems()
{
    const int16_t host = owner_->hostId;
    const int32_t border = owner_->borderSize;
    const int32_t left = rectangleCurrent[0], top = rectangleCurrent[1];
    const int32_t right = rectangleCurrent[2], bottom = rectangleCurrent[3];
    const int32_t innerLeft = left + paddings[0], innerTop = top + paddings[1];
    const int32_t innerRight = right - paddings[2], innerBottom = bottom - paddings[3];
    const auto& toggles = owner_->dockToggleItems;
    // Both toggles sit at the dialog's top edge and end 5 past the inner right edge: with that
    // edge at 300 and a border of 4 they span 280 to 305 and 296 to 305.
    if (carriesDockToggles && toggles[0] != 0) {
        achost::MoveGrowItem(host, toggles[0], I16(innerRight - 20), 0, 25, I16(border));
        achost::MoveGrowItem(host, toggles[1], I16(innerRight - border), 0, I16(border + 5), 20);
    }
    if (contextMenuItem != 0)
        achost::MoveGrowItem(host, contextMenuItem, I16(innerLeft), I16(innerTop), kHandleSide, kHandleSide);
    int32_t titleHeight = titleSize;
    if (titleItem == 0) {
        titleHeight = 0;
    } else if (!isTitle || (bottom - top < hideTitleSize && !isCollapsed)) {
        achost::HideItem(host, titleItem);
        titleHeight = 0;
    } else {
        DGSetItemValLong(host, titleItem, 0);
        achost::MoveGrowItem(host, titleItem, I16(innerLeft + border), I16(innerTop + border),
                             I16(innerRight - innerLeft - 2 * border), titleSize);
        // Set again after the move, which ran with the value at 0: 1 stands for unfolded.
        DGSetItemValLong(host, titleItem, isCollapsed ? 0 : 1);
        UCRollDownSetText(host, titleItem, GS::UniString::FromUtf8(title));
        UCRollDownSetStyle(host, titleItem, isCollapsable ? 1 : 3);
        if (const int16_t font = RollDownFont(titleStyle); font >= 0) UCRollDownSetFont(host, titleItem, font);
        achost::ShowItem(host, titleItem);
    }
    if (tabControlItem != 0) {
        if (isCollapsed) {
            achost::HideItem(host, tabControlItem);
        } else {
            if (UIPage* active = GetActivePage()) {
                // An inner area of 200 by 150 with border 5 and title 14 leaves the page 190 by
                // 126, starting 5 right of and 19 below the inner corner.
                const int32_t areaWidth = innerRight - innerLeft - 2 * border;
                const int32_t areaHeight = innerBottom - innerTop - 2 * border - titleHeight;
                const int32_t areaLeft = innerLeft + border, areaTop = innerTop + titleHeight + border;
                pageArea = {I16(areaLeft), I16(areaTop), I16(areaLeft + areaWidth), I16(areaTop + areaHeight)};
                active->LayoutItems(I16(areaWidth), I16(areaHeight));
            }
            achost::ShowItem(host, tabControlItem);
        }
    }
    if (isCollapsed) {
        if (hScrollItem != 0) achost::HideItem(host, hScrollItem);
        if (vScrollItem != 0) achost::HideItem(host, vScrollItem);
    }
}

// Starts at the parent, because a change in this view's extent shifts its siblings too. The parent
// keeps its own rectangle, so nothing above it has to move. The extent is recovered from that
// rectangle, so a full layout must have run before.
void UIView::Relayout(bool redraw)
{
    UIView& target = parent_ ? *parent_ : *this;
    const int16_t host = owner_->hostId;
    const auto& r = target.rectangleCurrent;
    DGBeginMoveGrowItems(host);
    target.Layout(I16(r[2] - r[0]), I16(r[3] - r[1]));
    DGEndMoveGrowItems(host);
    target.Invalidate();
    if (redraw) DGRedrawDialog(host);
}

}  // namespace archiCad::ui
