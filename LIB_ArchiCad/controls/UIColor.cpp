// The colour field's user item.
#include "LIB_ArchiCad/controls/UIColor.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UIColor::CreateItem(UIPage&) { itemId = DGAppendDialogItem(DialogId(), DG_ITM_USERITEM, 0, 1, -100, -100, 1, 0); }

}  // namespace archiCad::ui
