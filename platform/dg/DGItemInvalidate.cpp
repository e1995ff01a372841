// Invalidating items: the stand-in paints on demand, so the request is only logged.
#include "platform/dg/DGItemInvalidate.h"

#include "platform/dg/DGManager.h"

void DGInvalidateItem(int16_t dialogId, int16_t item)
{
    if (dg::detail::Dialog(dialogId)) dg::detail::Log("InvalidateItem", dialogId, item);
}
