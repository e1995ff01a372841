// The toolbar's menu, built at each click from the editor's state: open a model, close the
// scene, create or update its library part, about, close the editor.
#include "LIB_ArchiCad/MenuSet.h"
#include "Src/PageOptions.h"
#include "libpart/te3d/Scene.h"

namespace ui {

void PageOptions::ShowMenu()
{
    archiCad::ui::MenuSet menu;
    menu.AddCommand("open", "Open 3D Model...", false, true, -1);
    menu.AddSeparator();
    if (const te3d::Scene* scene = ActiveScene()) {
        menu.AddCommand("closeScene", "Close Scene", false, true, -1);
        menu.AddSeparator();
        if (scene->sourceScene)
            menu.AddCommand("updateLib", "Update Library Object", false, true, -1);
        else
            menu.AddCommand("createLib", "Create ARCHICAD Library Object...", false, true, -1);
        menu.AddSeparator();
    }
    menu.AddCommand("about", "About...", false, true, -1);
    menu.AddSeparator();
    menu.AddCommand("close", "Close", false, true, -1);
    const std::string chosen = menu.PopupAtMouse(false);
    if (!chosen.empty()) RunCommand(chosen);
}

}  // namespace ui
