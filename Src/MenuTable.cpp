// The menu table: string list, prompt list, position code and flags of each menu.
#include "Src/MenuTable.h"

#include "foundation/DeveloperSwitches.h"

namespace plugin {

namespace {

// Keeps the add-on's menus as constant rows and walks them twice, once to register them and once
// to install the handler. Both walks take the main menus, then the developer menu if its switch is
// on, then the palette entries, so a row added to either list is covered by both. Registration
// stops at the first refusal; installation goes on and returns the last result.
struct MenuEntry {
    int16_t menuId, promptId;
    int32_t position, flags;
};

// A menu's prompt list follows its string list.
constexpr MenuEntry Entry(MenuId menu, int32_t position, int32_t flags)
{
    // Menu 32500 gets prompt list 32501, so menu ids must stay at least two apart.
    return {menu, static_cast<int16_t>(menu + 1), position, flags};
}

// "Tessaline" menu items, then the two palette entries (host position 12).
constexpr MenuEntry kMainMenus[] = {
    Entry(kEditorMenu, 0, 0),         Entry(kOpenModelMenu, 0, 1),   Entry(kBatchImportMenu, 0, 0),
    Entry(kImportFromHostMenu, 0, 0), Entry(kBrowserMenu, 0, 1),     Entry(kPreferencesMenu, 0, 1),
    Entry(kAboutMenu, 0, 0),          Entry(kDetailLevelMenu, 0, 1),
};
// This entry stands outside the main list because the developer switch is read only at run time.
constexpr MenuEntry kDeveloperEntry = Entry(kDeveloperMenu, 0, 1);
constexpr MenuEntry kPaletteMenus[] = {
    Entry(kEditorPaletteMenu, 12, 1),
    Entry(kBrowserPaletteMenu, 12, 2),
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
        // Menus registered before the refusal are not taken back.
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
