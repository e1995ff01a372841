// The label's defaults and its static text item.
#include "LIB_ArchiCad/controls/UILabel.h"

#include "LIB_ArchiCad/UIPage.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"

namespace archiCad::ui {

UILabel::UILabel()
{
    text = "label";
    margins = {0, 2, 0, 0};
}

void UILabel::CreateItem(UIPage& page)
{
    const int16_t variant = textAlign == alignCenter ? DG_IS_CENTER : textAlign == alignRight ? DG_IS_RIGHT : 0;
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_STATICTEXT, variant, 0, -100, -100, 0, 0);
    ApplyText(text);
    ApplyTextStyle(textStyle);
    ApplyTextColor(colorForeground);
    if (page.drawBackground) {
        // A label on a painted page takes the page's colour, so it does not stand out as a box.
        const auto channel = [&](int i) { return static_cast<uint8_t>(page.colorBackground[i] * 255.0f); };
        DGSetItemBackgroundColor(DialogId(), itemId, channel(0), channel(1), channel(2));
    }
}

}  // namespace archiCad::ui
