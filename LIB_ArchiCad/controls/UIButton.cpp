// The push button's defaults, its item and its host button object.
#include "LIB_ArchiCad/controls/UIButton.h"

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemObjects.h"

namespace archiCad::ui {

UIButton::UIButton()
{
    text = "button";
    isFrame = true;
}

void UIButton::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_BUTTON, 7, isFrame ? 0 : DG_BUTTON_FLAT, -100, -100, 0, 0);
    ApplyTextColor(colorForeground);
    SetIcon(icon);
    ApplyText(text);
    ApplyTextStyle(textStyle);
}

void UIButton::CreateItemObject(DG::Panel& panel)
{
    if (!itemObject) itemObject = std::make_unique<DG::Button>(panel, itemId);
}

}  // namespace archiCad::ui
