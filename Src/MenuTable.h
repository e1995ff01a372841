// The add-on's menus in the host: their registration at RegisterInterface, in a fixed
// order that stops at the first refusal, and the one command handler for all of them.
#pragma once

#include <cstdint>

#include "platform/host/AddOnInterface.h"

namespace plugin {

// The resource ids of the menus' string lists (resources/Tessaline.grc); each menu's
// prompt list has the next id.
enum MenuId : int16_t {
    kEditorMenu = 32500,          // Tessaline Editor...
    kOpenModelMenu = 32502,       // Open 3D Model...
    kBrowserMenu = 32504,         // Browser...
    kPreferencesMenu = 32506,     // Preferences...
    kAboutMenu = 32510,           // About...
    kDetailLevelMenu = 32512,     // Detail Level (AC): full, simplified, schematic
    kDeveloperMenu = 32514,       // Extra..., with the developer flag only
    kImportFromHostMenu = 32520,  // Import from ARCHICAD...
    kBatchImportMenu = 32522,     // Batch Import...
    kEditorPaletteMenu = 32550,   // the editor's entry among the host's palettes
    kBrowserPaletteMenu = 32552,  // the browser's entry among the host's palettes
};

// Registers the menus; the first refusal's code, 0 when all were registered. The
// developer menu is registered only with the developer flag.
GSErrCode RegisterMenus();
// Installs the handler for every menu; the result of the last installation.
GSErrCode InstallMenuHandlers(APIMenuCommandProc handler);

}  // namespace plugin
