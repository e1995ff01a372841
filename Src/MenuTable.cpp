// The menu table: string list, prompt list, position code and flags of each menu.
#include "Src/MenuTable.h"

#include "foundation/DeveloperSwitches.h"

namespace plugin {

namespace {

struct MenuEntry {
    int16_t menuId, promptId;
    int32_t position, flags;
};

// "Tessaline" menu items, then the two palette entries (host position 12).
constexpr MenuEntry kMainMenus[] = {
    {32500, 32501, 0, 0},  // Tessaline Editor...
    {32502, 32503, 0, 1},  // Open 3D Model...
    {32522, 32523, 0, 0},  // Batch Import...
    {32520, 32521, 0, 0},  // Import from ARCHICAD...
    {32504, 32505, 0, 1},  // Browser...
    {32506, 32507, 0, 1},  // Preferences...
    {32510, 32511, 0, 0},  // About...
    {kDetailLevelMenu, 32513, 0, 1},  // Detail Level (AC)
};
constexpr MenuEntry kDeveloperEntry = {kDeveloperMenu, 32515, 0, 1};  // Extra...
constexpr MenuEntry kPaletteMenus[] = {
    {32550, 32551, 12, 1},  // Tessaline Editor
    {32552, 32553, 12, 2},  // Tessaline Browser
};

GSErrCode Register(const MenuEntry& entry)
{
    return ACAPI_Register_Menu(entry.menuId, entry.promptId, entry.position, entry.flags);
}

}  // namespace

GSErrCode RegisterMenus()
{
    GSErrCode result = NoError;
    for (const MenuEntry& entry : kMainMenus) {
        result = Register(entry);
        if (result != NoError) return result;
    }
    if (IsDeveloperModeB()) {
        result = Register(kDeveloperEntry);
        if (result != NoError) return result;
    }
    for (const MenuEntry& entry : kPaletteMenus) {
        result = Register(entry);
        if (result != NoError) return result;
    }
    return NoError;
}

GSErrCode InstallMenuHandlers(APIMenuCommandProc handler)
{
    GSErrCode result = NoError;
    for (const MenuEntry& entry : kMainMenus) result = ACAPI_Install_MenuHandler(entry.menuId, handler);
    if (IsDeveloperModeB()) result = ACAPI_Install_MenuHandler(kDeveloperEntry.menuId, handler);
    for (const MenuEntry& entry : kPaletteMenus) result = ACAPI_Install_MenuHandler(entry.menuId, handler);
    return result;
}

}  // namespace plugin
