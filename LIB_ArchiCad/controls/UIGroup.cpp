// The group's defaults and its group box.
#include "LIB_ArchiCad/controls/UIGroup.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

// Sets a framed group's default size by placing the right and bottom edges 150 from the left and
// top, and creates its captioned box when framed.
UIGroup::UIGroup()
{
    isFrame = true;
    rectangle[2] = static_cast<int16_t>(rectangle[0] + 150);
    rectangle[3] = static_cast<int16_t>(rectangle[1] + 150);
}

void UIGroup::CreateItem(UIPage&)
{
    if (!isFrame) return;
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_GROUPBOX, 0, 0, -100, -100, 1, 1);
    ApplyText(text);
    ApplyTextStyle(textStyle);
}

}  // namespace archiCad::ui
