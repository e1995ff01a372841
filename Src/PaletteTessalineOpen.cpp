// The editor palette's life: opening under its GUID, the views from the user's or the
// built-in layout, the menu marks while it is open, and at close the scenes in work closed,
// the user layout saved and the two pop-ups of the editor closed.
#include <vector>

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "LIB_ArchiCad/LayoutSources.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/MainPaletteLayout.h"
#include "Src/MenuTable.h"
#include "Src/PaletteGuids.h"
#include "Src/PaletteTessaline.h"
#include "Src/achost/HostMenus.h"
#include "foundation/Files.h"
#include "foundation/TextLines.h"
#include "import/SceneDocument.h"
#include "resources/layouts/Tessaline_LAYOUT.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanUnavailable.h"
#include "vulkan/Window.h"

namespace ui {

namespace {

constexpr int32_t kMenuChecked = 2;

bool DeviceIsUp()
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    return globals.vulkan && globals.vulkan->deviceResourcesReady;
}

void MarkMenuItems(int32_t flags)
{
    achost::SetMenuItemFlags(plugin::kEditorMenu, 1, flags);
    achost::SetMenuItemFlags(plugin::kEditorPaletteMenu, 1, flags);
}

// A user file that is there but was not read whole (it could not be opened, or was cut
// short and could not be set aside) is the user's and stays as it is.
bool ReadWholeOrAbsent(const std::string& path)
{
    if (path.empty() || !tutil::PathExists(path)) return true;
    std::vector<std::string> lines;
    return tutil::ReadTextLines(path, lines) && archiCad::ui::IsCompleteLayout(lines);
}

}  // namespace

void PaletteTessaline::OnInit()
{
    plugin::Globals& globals = plugin::Globals::Instance();
    // Without the device there is nothing for the views to show; the message comes once.
    if (!globals.vulkan || ReportVulkanUnavailable(*globals.vulkan, false)) return;
    const std::string header = archiCad::ui::SourceLayoutPaths("Src", "Tessaline").header;
    SetLayoutSources(plugin::MainPaletteLayoutPath(), header, Tessaline_LAYOUT, std::size(Tessaline_LAYOUT));
    LoadLayout();
    userLayoutSavable = ReadWholeOrAbsent(layoutUserPath);
}

void PaletteTessaline::OnOpened()
{
    if (!DeviceIsUp()) return;
    MarkMenuItems(kMenuChecked);
    if (tgl::Window* main = plugin::Globals::Instance().vulkan->FindMainWindow(true)) main->Focus();
}

void PaletteTessaline::OnClose()
{
    if (!DeviceIsUp()) return;
    plugin::Globals& globals = plugin::Globals::Instance();
    if (globals.sceneDocument) globals.sceneDocument->SelectScenes(true, false, true, true);
    if (userLayoutSavable) SaveLayout(true, false);
    for (const char* popUp : {"PROPERTIES", "ITEMLIST"})
        if (archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialog(popUp)) dialog->Close();
    MarkMenuItems(0);
}

void OpenMainPalette(bool* dockingState, int16_t growType, int16_t minWidth, int16_t minHeight)
{
    if (archiCad::ui::UIContext::Get().HasDialog(plugin::kMainPaletteGuid)) return;
    auto* palette = new PaletteTessaline;  // the dialog deletes itself when it closes
    palette->OpenPalette(plugin::kMainPaletteGuid, true, dockingState, growType, minWidth, minHeight);
}

}  // namespace ui
