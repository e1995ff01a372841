// Which item of a dialog's window lies under a point: the items painted last lie on top,
// and a tab control's shown page lies over the control, as the painter draws them.
#include "platform/dg/DGManager.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

namespace {

bool Inside(const HitItem& box, int32_t x, int32_t y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The item under the point among the dialog's (or page's) items placed at dx, dy.
HitItem Search(int16_t dialogId, int32_t dx, int32_t dy, int32_t x, int32_t y, int depth)
{
    const DialogState* dialog = FindDialog(dialogId);
    if (!dialog || depth > 8) return {};
    for (auto it = dialog->items.rbegin(); it != dialog->items.rend(); ++it) {
        const ItemState& item = *it;
        if (!item.visible) continue;
        const HitItem box{
            dialogId, item.id, item.rect.left + dx, item.rect.top + dy, item.rect.right + dx, item.rect.bottom + dy};
        if (!Inside(box, x, y)) continue;
        if (item.type == DG_ITM_TABCONTROL) {
            const int32_t pageTop = DGTabControlGetClientRect(dialogId, item.id).top + dy;
            if (const int16_t page = ShownTabPage(dialogId, item); page != 0 && y >= pageTop) {
                const HitItem inPage = Search(page, box.left, pageTop, x, y, depth + 1);
                if (inPage.item != 0) return inPage;
            }
        }
        return box;
    }
    return {};
}

// Where the dialog's or page's items sit in its window: a page's from its holder's shown
// tab control; false for a page that is not shown.
bool Origin(int16_t dialogId, int32_t& dx, int32_t& dy, int depth)
{
    const DialogState* dialog = FindDialog(dialogId);
    if (!dialog || depth > 8) return false;
    if (dialog->kind != DialogKind::tabPage) {
        dx = dy = 0;
        return true;
    }
    const ItemState* control = FindItem(dialog->holder, dialog->holderItem);
    if (!control || !control->visible || ShownTabPage(dialog->holder, *control) != dialogId) return false;
    if (!Origin(dialog->holder, dx, dy, depth + 1)) return false;
    dy += DGTabControlGetClientRect(dialog->holder, control->id).top;
    dx += control->rect.left;
    return true;
}

}  // namespace

HitItem ItemAt(int16_t dialogId, int32_t x, int32_t y) { return Search(dialogId, 0, 0, x, y, 0); }

int16_t WindowDialogOf(int16_t dialogId)
{
    for (int depth = 0; depth < 16; ++depth) {
        const DialogState* dialog = FindDialog(dialogId);
        if (!dialog) return 0;
        if (dialog->kind != DialogKind::tabPage) return dialog->id;
        dialogId = dialog->holder;
    }
    return 0;
}

bool ItemBox(int16_t dialogId, int16_t item, HitItem& box)
{
    const ItemState* state = FindItem(dialogId, item);
    int32_t dx = 0, dy = 0;
    if (!state || !state->visible || !Origin(dialogId, dx, dy, 0)) return false;
    box = {
        dialogId, item, state->rect.left + dx, state->rect.top + dy, state->rect.right + dx, state->rect.bottom + dy};
    return true;
}

}  // namespace dg::detail
