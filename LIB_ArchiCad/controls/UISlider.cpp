// The slider's item and its limits.
#include "LIB_ArchiCad/controls/UISlider.h"

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UISlider::CreateItem(UIPage&)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_SLIDER, 0, numberOfSigns, -100, -100, 1, 0);
    ApplyLongLimits();
}

}  // namespace archiCad::ui
