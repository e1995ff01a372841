// A page's host items: creating them (and opening the page once), rebuilding and
// removing them, and the road of an item message to the page's hooks.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

void UIPage::CreateItems(bool open)
{
    static uint64_t lastStamp = 0;
    itemsStamp_ = ++lastStamp;
    itemCounter = 0;
    root.CreateItems(*this);
    // A page under edit in the layout editor gets items but is never opened.
    if (IsInLayoutEditor() || !open) return;
    layoutEnabled = false;  // the view lays the page out once OnOpen has returned
    opened = true;
    OnOpen();
    layoutEnabled = true;
}

void UIPage::RemoveItems()
{
    if (tabPageId == 0) return;
    root.BroadcastNotify(UIControl::notifyItemsDestroyed, nullptr);
    DGRemoveDialogItems(tabPageId, 1);
}

void UIPage::RebuildItems(bool open)
{
    RemoveItems();
    CreateItems(open);
    const ControlRect& size = root.rectangleCurrent;
    DGBeginMoveGrowItems(tabPageId);
    LayoutItems(static_cast<int16_t>(size[2] - size[0]), static_cast<int16_t>(size[3] - size[1]));
    DGEndMoveGrowItems(tabPageId);
}

void UIPage::ClosePage()
{
    if (!opened) return;
    OnClose();
    opened = false;
}

void UIPage::RedrawAll() const { root.RedrawItems(false, false); }

int16_t UIPage::DispatchItemMessage(int16_t message, int16_t item, DGMessageData data)
{
    UIControl* found = FindControlByItemId(item, true);
    auto* control = dynamic_cast<UIBindedControl*>(found);
    if (!control) return 0;
    switch (message) {
    case DG_MSG_CHANGE: {
        bool handled = false;
        control->OnChange(handled);
        if (handled) {  // it changed its own size or content, as a folding roll group does
            root.BroadcastNotify(UIControl::notifyClearMoved, nullptr);
            const ControlRect& size = root.rectangleCurrent;
            LayoutItems(static_cast<int16_t>(size[2] - size[0]), static_cast<int16_t>(size[3] - size[1]));
            root.RedrawItems(false, true);
        }
        break;
    }
    case DG_MSG_ITEMHELP: {
        bool supplied = false;
        GetToolTip(*control, data, supplied);
        return supplied ? 1 : 0;
    }
    case DG_MSG_CONTEXTMENU: {
        bool handled = false;
        OnContextMenu(*control, data, handled);
        return 1;
    }
    case DG_MSG_DRAGDROP: {
        bool result = false;
        OnDragDrop(*control, data, result);
        return result ? 1 : 0;
    }
    case DG_MSG_FILTERCHAR: {
        bool accept = true;
        OnFilterChar(*control, accept);
        return accept ? 0 : 1;
    }
    case DG_MSG_CLICK:
    case DG_MSG_DOUBLECLICK: break;
    default: return 0;
    }
    bool cancel = false;
    BeginControlAction(*control, message, cancel);
    if (cancel) return 0;
    if (const Binding binding = control->GetBinding(); binding.descriptor && binding.objects) {
        // The item the user acted on (a member's, in a group) holds the user's value, even if
        // it showed "(mixed)" before.
        if (auto* acted = dynamic_cast<UIBindedControl*>(FindControlByItemId(item, false))) acted->showsMixed = false;
        control->ReadValue(*this);
    }
    bool handled = false;
    OnControlAction(*control, message, data, handled);
    EndControlAction(*control, message);
    // Events the hooks posted reach the pages before the host regains control.
    if (hostView) UIContext::Get().DispatchEvents(&hostView->Owner());
    return handled ? 1 : 0;
}

}  // namespace archiCad::ui
