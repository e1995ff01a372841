// The tab control's two-step creation and its notifications.
#include "LIB_ArchiCad/controls/UITab.h"

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTabControl.h"

namespace archiCad::ui {

void UITab::CreateItem(UIPage& page)
{
    // The tab control lies in the dialog of the page's view, not in the page's tab page.
    if (!page.hostView) return;
    const int16_t dialog = page.hostView->Owner().hostId;
    if (itemId == 0) {
        itemId = DGAppendDialogItem(dialog, DG_ITM_TABCONTROL, 1, 0, -100, -100, 0, 0);
        return;
    }
    itemHostRef.dialogId = dialog;
    hostRef = &itemHostRef;
    DGTabControlInsertItem(dialog, itemId, 1);
    ownHostRef.dialogId = DGCreateBlankTabPage(dialog, itemId, 1, tabPageSize, tabPageSize);
    DGSetTabPageFixPoint(ownHostRef.dialogId, 1);
}

void UITab::OnNotify(int32_t code, void*)
{
    if (code == notifyPaint && ownHostRef.dialogId != 0) DGRedrawItem(DialogId(), itemId);
}

}  // namespace archiCad::ui
