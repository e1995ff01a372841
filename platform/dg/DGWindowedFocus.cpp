// Tab and Shift+Tab in a dialog's window, as a host's dialogs take them: the keyboard focus
// goes to the next (or previous) edit the window shows, in reading order (top to bottom, then
// left to right, the shown tab page's edits among the dialog's), with its whole text selected.
#include <algorithm>
#include <vector>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedEdit.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

namespace {

constexpr int kDeepestPage = 8;

// The editable edits the dialog (or page) shows, with their places in the window.
void CollectEdits(int16_t dialogId, std::vector<HitItem>& edits, int depth)
{
    const DialogState* dialog = FindDialog(dialogId);
    if (!dialog || depth > kDeepestPage) return;
    for (const ItemState& item : dialog->items) {
        if (!item.visible) continue;
        if (item.type == DG_ITM_TABCONTROL) {
            if (const int16_t page = ShownTabPage(dialogId, item)) CollectEdits(page, edits, depth + 1);
            continue;
        }
        if (HitItem box; IsEditable(item) && ItemBox(dialogId, item.id, box)) edits.push_back(box);
    }
}

}  // namespace

bool TabToNextEdit(const DialogState& window, bool backwards)
{
    std::vector<HitItem> edits;
    CollectEdits(window.id, edits, 0);
    if (edits.empty()) return false;
    std::stable_sort(edits.begin(), edits.end(), [](const HitItem& a, const HitItem& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    int16_t dialog = 0, item = 0;
    const bool focused = DGGetRealFocus(&dialog, &item);
    const auto current = std::find_if(edits.begin(), edits.end(), [&](const HitItem& edit) {
        return focused && edit.dialog == dialog && edit.item == item;
    });
    const auto count = static_cast<std::ptrdiff_t>(edits.size());
    std::ptrdiff_t next = backwards ? count - 1 : 0;
    if (current != edits.end()) next = ((current - edits.begin()) + (backwards ? count - 1 : 1)) % count;
    const HitItem& chosen = edits[static_cast<size_t>(next)];
    Act(window, On(UserActionKind::focus, chosen.dialog, chosen.item));
    SelectWholeEdit(chosen.dialog, chosen.item);
    return true;
}

}  // namespace dg::detail
