// The picture's item with its icon.
#include "LIB_ArchiCad/controls/UIPicture.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UIPicture::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_PICTURE, 0, isFrame ? 1 : 0, -100, -100, 0, 0);
    SetIcon(icon);
}

}  // namespace archiCad::ui
