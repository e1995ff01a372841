// The push button's host item.
#include "LIB_ArchiCad/controls/UIButton.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

// Appends a push button item to the dialog, then applies colour, icon, text and style, which need
// its itemId.
void UIButton::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_BUTTON, 7, isFrame ? 0 : 32, -100, -100, 0, 0);
    ApplyTextColor(colorForeground);
    SetIcon(icon);
    ApplyText(text);
    ApplyTextStyle(textStyle);
}

}  // namespace archiCad::ui
