// The label's host item.
#include "LIB_ArchiCad/controls/UILabel.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UILabel::CreateItem(UIPage&)
{
    const int16_t variant = textAlign == alignCenter ? 256 : textAlign == alignRight ? 512 : 0;
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_STATICTEXT, variant, 0, -100, -100, 0, 0);
    ApplyText(text);
    ApplyTextStyle(textStyle);
    ApplyTextColor(colorForeground);
}

}  // namespace archiCad::ui
