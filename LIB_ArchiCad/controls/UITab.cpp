// The tab control's notifications.
#include "LIB_ArchiCad/controls/UITab.h"

#include "platform/dg/DGItemStates.h"

namespace archiCad::ui {

void UITab::OnNotify(int32_t code, void*)
{
    if (code == notifyPaint && ownHostRef.dialogId != 0) DGRedrawItem(DialogId(), itemId);
}

}  // namespace archiCad::ui
