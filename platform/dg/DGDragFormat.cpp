// The format a starting drag announces.
#include <cstdio>

#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGManager.h"

void DGDragModifyBaseFormat(uint32_t format, uint32_t flags)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08x %u", format, flags);
    dg::detail::Log("DragBaseFormat", 0, 0, text);
}
