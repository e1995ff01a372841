// The host's detail level of the add-on's parts and its submenu.
#include "Src/Globals.h"
#include "Src/MenuTable.h"
#include "libpart/GdlHandler.h"
#include "platform/host/AddOnInterface.h"

namespace plugin {

int32_t Globals::SetDetailLevelAC(int16_t level, bool redraw)
{
    detailLevelAC = level;
    if (gdlHandler) gdlHandler->hostDetailLevel = level;
    const int32_t none = 0;
    // All three marks are cleared first, so the previous level does not stay checked beside the
    // new one.
    for (int32_t item = 1; item <= 3; ++item) {
        API_MenuItemRef ref{kDetailLevelMenu, item};
        ACAPI_Interface(APIIo_SetMenuItemFlagsID, &ref, const_cast<int32_t*>(&none));
    }
    // Levels count from 0 and menu items from 1: level 0 checks item 1, level 2 item 3.
    API_MenuItemRef checked{kDetailLevelMenu, level + 1};
    int32_t mark = API_MenuItemChecked;
    ACAPI_Interface(APIIo_SetMenuItemFlagsID, &checked, &mark);
    // The results of the menu calls are not passed on; only a rebuild can return an error.
    if (!redraw) return NoError;
    bool regenerate = true;
    return ACAPI_Interface(APIDo_RebuildID, &regenerate, nullptr);
}

}  // namespace plugin
