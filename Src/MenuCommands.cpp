// Menu commands: which command runs for a menu item, and whether it needs the device.
#include "Src/MenuCommands.h"

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/MenuTable.h"
#include "Src/OpenCommands.h"
#include "foundation/DeveloperSwitches.h"
#include "Src/Globals.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanUnavailable.h"

namespace plugin {

namespace {

// False after telling the user, each time, that the device did not come up.
bool DeviceReady()
{
    Globals& globals = Globals::Instance();
    return globals.vulkan && !ReportVulkanUnavailable(*globals.vulkan, true);
}

void OpenPage(const char* name)
{
    archiCad::ui::UIContext::Get().OpenPaletteByName(name, nullptr);
}

void DeveloperPopupMenu()
{
    archiCad::ui::MenuSet menu;
    if (IsDeveloperModeB()) menu.AddCommand("OpenV1", "Open V1 Mode", false, true, -1);
    if (menu.PopupAtMouse(true) == "OpenV1") ShowV1ModeUnavailable();
}

}  // namespace

GSErrCode HandleMenuCommand(const API_MenuParams* params)
{
    if (!params) return NoError;
    const int16_t menu = params->menuItemRef.menuResID;
    const int32_t item = params->menuItemRef.itemIndex;
    if (menu == kDetailLevelMenu) {
        if (item >= 1 && item <= 3) Globals::Instance().SetDetailLevelAC(static_cast<int16_t>(item - 1), true);
        return NoError;
    }
    if (menu == kDeveloperMenu) {
        DeveloperPopupMenu();
        return NoError;
    }
    if (item != 1) return NoError;
    switch (menu) {
    case 32500:  // Tessaline Editor...
    case 32550:
        if (DeviceReady() && !CmdEditSelectedPart()) ShowEditorWindow(true);
        break;
    case 32502:  // Open 3D Model...
        if (DeviceReady()) CmdOpenFile();
        break;
    case 32522:  // Batch Import...
        if (DeviceReady()) CmdBatchImport();
        break;
    case 32520:  // Import from ARCHICAD...
        if (DeviceReady()) CmdImportFromHost();
        break;
    case 32504:  // Browser...
    case 32552:
        OpenPage("browser");
        break;
    case 32506:
        OpenPage("preferences");
        break;
    case 32510:
        OpenPage("about");
        break;
    default:
        break;
    }
    return NoError;
}

}  // namespace plugin
