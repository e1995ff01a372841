// The walks a page runs over its control tree: creating the host items, applying the
// shown and enabled states, and redrawing.
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIControl.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"

namespace archiCad::ui {

// Three walks that visit a control before its children. Creation picks the dialog reference, makes
// the host item through the virtual CreateItem and numbers the control; the state walk then shows,
// hides, enables or disables the items, and the redraw walk repaints them. The two later walks
// pass over a control whose itemId is 0 but still go on to its children.
void UIControl::CreateItems(UIPage& page)
{
    if (!parent)
        hostRef = &page.hostRef;
    else if (parent->ownHostRef.dialogId != 0)  // a tab control's own tab page
        hostRef = &parent->ownHostRef;
    else
        hostRef = parent->hostRef;
    placedRect = {notPlaced, notPlaced, notPlaced, notPlaced};
    // The host reference and placed rectangle are set by now, but a control that is not shown gets
    // no item and no creation index, and neither does anything below it.
    if (!shown) return;
    CreateItem(page);
    creationIndex = page.itemCounter++;
    for (auto& child : children) child->CreateItems(page);
}

void UIControl::ApplyStates(UIPage& page, bool visible, bool enabled)
{
    enabled = enabled && isEnabled;
    if (visible) page.GetControlState(*this, visible, enabled);
    if (itemId != 0) {
        const int16_t dialog = DialogId();
        if (visible) {
            if (!DGIsItemVisible(dialog, itemId)) DGShowItem(dialog, itemId);
            const bool isOn = DGIsItemEnabled(dialog, itemId);
            if (enabled && !isOn) DGEnableItem(dialog, itemId);
            if (!enabled && isOn) DGDisableItem(dialog, itemId);
        } else if (DGIsItemVisible(dialog, itemId)) {
            DGHideItem(dialog, itemId);
        }
    }
    // A child of a hidden control gets visible = false, so it takes the hide branch above and the
    // page is not asked about it.
    for (auto& child : children) child->ApplyStates(page, visible && IsVisibleChild(*child), enabled);
}

void UIControl::RedrawItems(bool immediately, bool movedOnly) const
{
    if (itemId != 0 && (!movedOnly || moved)) {
        if (immediately)
            DGRedrawItem(DialogId(), itemId);
        else
            DGInvalidateItem(DialogId(), itemId);
    }
    for (const auto& child : children) child->RedrawItems(immediately, movedOnly);
}

}  // namespace archiCad::ui
