// Menu commands: which command runs for a menu item, and whether it needs the device.
#include "Src/MenuCommands.h"

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/Globals.h"
#include "Src/MenuTable.h"
#include "Src/OpenCommands.h"
#include "Src/PaletteGuids.h"
#include "foundation/DeveloperSwitches.h"
#include "foundation/GuardedEntry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanUnavailable.h"

namespace plugin {

namespace {

// False after telling the user, each time, that the device did not come up.
bool DeviceReady()
{
    Globals& globals = Globals::Instance();
    // The pointer is tested first because the report call dereferences it.
    return globals.vulkan && !ReportVulkanUnavailable(*globals.vulkan, true);
}

void OpenPage(const char* name) { archiCad::ui::UIContext::Get().OpenPaletteByName(name, nullptr); }

// The browser's menu items close its palette while it is open.
void ToggleBrowser()
{
    if (archiCad::ui::UIDialog* open = archiCad::ui::UIContext::Get().FindDialog(kBrowserPaletteGuid))
        open->Close();
    else
        OpenPage("browser");
}

void DeveloperPopupMenu()
{
    archiCad::ui::MenuSet menu;
    if (IsDeveloperModeB()) menu.AddCommand("OpenV1", "Open V1 Mode", false, true, -1);
    // The choice comes back as the command's name, so this string must match the one given to
    // AddCommand. A dismissed menu does nothing.
    if (menu.PopupAtMouse(true) == "OpenV1") ShowV1ModeUnavailable();
}

// The detail menu is the one whose item index selects something. The developer menu accepts any
// index, which is why it is handled before the test for item 1 that guards the others.
void RunMenuCommand(int16_t menu, int32_t item)
{
    if (menu == kDetailLevelMenu) {
        // Menu items count from 1 and detail levels from 0: item 3 sets level 2, and item 4 is
        // ignored.
        if (item >= 1 && item <= 3) Globals::Instance().SetDetailLevelAC(static_cast<int16_t>(item - 1), true);
        return;
    }
    if (menu == kDeveloperMenu) {
        DeveloperPopupMenu();
        return;
    }
    if (item != 1) return;
    switch (menu) {
    case kEditorMenu:
    case kEditorPaletteMenu:
        // The device is checked first. CmdEditSelectedPart shows the editor itself when it
        // succeeds, so the window is opened here only when there was no selected part to open.
        if (DeviceReady() && !CmdEditSelectedPart()) ShowEditorWindow(true);
        break;
    case kOpenModelMenu:
        if (DeviceReady()) CmdOpenFile();
        break;
    case kBatchImportMenu:
        if (DeviceReady()) CmdBatchImport();
        break;
    case kImportFromHostMenu:
        if (DeviceReady()) CmdImportFromHost();
        break;
    case kBrowserMenu:
    // The browser, like the preferences and about pages, opens without asking for the device.
    case kBrowserPaletteMenu: ToggleBrowser(); break;
    case kPreferencesMenu: OpenPage("preferences"); break;
    case kAboutMenu: OpenPage("about"); break;
    default: break;
    }
}

}  // namespace

GSErrCode HandleMenuCommand(const API_MenuParams* params)
{
    return tutil::GuardedEntry("HandleMenuCommand", [&] {
        // Missing parameters and unknown menus are answered with NoError, the same as a command
        // that ran.
        if (params) RunMenuCommand(params->menuItemRef.menuResID, params->menuItemRef.itemIndex);
        return NoError;
    });
}

}  // namespace plugin
