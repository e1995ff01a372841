// The separator's defaults and its item.
#include "LIB_ArchiCad/controls/UISeparator.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

// Gives a new separator a 150 by 150 default rectangle; its host item is appended at size 1 by 1,
// independent of that rectangle.
UISeparator::UISeparator()
{
    rectangle[2] = static_cast<int16_t>(rectangle[0] + 150);
    rectangle[3] = static_cast<int16_t>(rectangle[1] + 150);
}

void UISeparator::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_SEPARATOR, 0, 0, -100, -100, 1, 1);
}

}  // namespace archiCad::ui
