// The label's defaults and its static text item.
#include "LIB_ArchiCad/controls/UILabel.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

UILabel::UILabel()
{
    text = "label";
    margins = {0, 2, 0, 0};
}

void UILabel::CreateItem(UIPage&)
{
    const int16_t variant = textAlign == alignCenter ? DG_IS_CENTER : textAlign == alignRight ? DG_IS_RIGHT : 0;
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_STATICTEXT, variant, 0, -100, -100, 0, 0);
    ApplyText(text);
    ApplyTextStyle(textStyle);
    ApplyTextColor(colorForeground);
}

}  // namespace archiCad::ui
