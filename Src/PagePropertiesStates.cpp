// The property page's control states: edits that mean nothing for the first selected mesh
// or material are disabled, and the freeze button is there only at the full detail level.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "Src/PageProperties.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The scene is selected and came from a library part of the host, whose name it keeps.
bool ActiveSceneNameIsFixed()
{
    plugin::Globals& globals = plugin::Globals::Instance();
    const te3d::Scene* scene = globals.ActiveScene();
    return scene && scene->IsSelected() && scene->sourceScene != nullptr;
}

}  // namespace

void PageProperties::GetControlState(archiCad::ui::UIControl& control, bool& shown, bool& enabled)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    auto* mesh = First<te3d::Mesh>(te3d::Mesh::StaticClassInfo());
    auto* material = First<te3d::Material>(te3d::Material::StaticClassInfo());
    auto* bound = dynamic_cast<archiCad::ui::UIBindedControl*>(&control);
    if (bound && bound->boundDress) {
        const std::string& member = bound->boundDress->name;
        if (member == "lowPolySteps") {
            const auto level = static_cast<uint16_t>(bound->arrayIndex);
            if (mesh && level < mesh->displayMode.size() && mesh->displayMode[level] != 1) enabled = false;
        } else if (member == "smoothAngle") {
            if (mesh && !mesh->recalcNormals) enabled = false;
        } else if (member == "name") {
            if (ActiveSceneNameIsFixed()) enabled = false;
        } else if (control.idName == "Mesh::planarityLimit") {
            if (mesh && mesh->triangulation != 0) enabled = false;
        } else if (control.idName == "Material::fillColor" || control.idName == "Material::enableFillTexture") {
            if (material && material->mode2D != 0) enabled = false;
        }
        return;
    }
    if (control.idName == "TEXTUREPLACEMENT" || control.idName == "USETEXTUREALPHAAS") {
        if (material && material->disableTexture) enabled = false;
    } else if (control.idName == "Mesh::freezePolyReduced") {
        if (plugin::Globals::Instance().detailLevelTS != 0) shown = false;
    }
}

}  // namespace ui
