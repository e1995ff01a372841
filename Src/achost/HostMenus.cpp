// Menu item flags through the host's environment request.
#include "Src/achost/HostMenus.h"

namespace achost {

GSErrCode SetMenuItemFlags(int16_t menuResId, int32_t itemIndex, int32_t flags)
{
    API_MenuItemRef item;
    item.menuResID = menuResId;
    item.itemIndex = itemIndex;
    return ACAPI_Interface(APIIo_SetMenuItemFlagsID, &item, &flags);
}

}  // namespace achost
