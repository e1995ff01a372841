// Reading a dialog's frame position.
#include "platform/dg/DGDialogFrame.h"

#include "platform/dg/DGManager.h"

// Copies a dialog's stored frame position into whichever of the two outputs is not null, without
// logging the call.
void DGGetDialogFramePosition(int16_t dialogId, int16_t* left, int16_t* top)
{
    const dg::DialogState* dialog = dg::detail::Dialog(dialogId);
    if (left) *left = dialog ? dialog->frameLeft : 0;
    if (top) *top = dialog ? dialog->frameTop : 0;
}
