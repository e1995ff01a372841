// The toolbar's create command: the create page, then either the update of the part that
// has the scene's name or a new part with its textures, and the host's Object tool made
// ready to place it.
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/OverwriteOrRename.h"
#include "Src/PageOptions.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostObjectTool.h"
#include "Src/achost/HostObjects.h"
#include "Src/achost/HostText.h"
#include "import/SceneDocument.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Texture.h"

namespace ui {

namespace {

// The new part becomes the Object tool's default and the toolbox switches to the tool;
// true only when the host did both.
bool ActivateObjectToolFor(const std::string& name)
{
    const int32_t index = achost::FindLibraryPartIndex(achost::ToUniString(name), false);
    if (index < 1) return false;
    if (achost::SetObjectToolDefault(index, PageOptions::kObjectToolValue) != NoError) return false;
    return achost::ActivateObjectTool() == NoError;
}

}  // namespace

PageOptions::CreatePageAnswer PageOptions::askCreatePage = &AskCreateLibraryObjectPage;

bool PageOptions::WriteLibraryPart(te3d::Scene& scene, API_LibPart& part)
{
    std::vector<t3d::Texture*> textures;
    for (t3d::Item* item : t3d::GetTextureChildren(&scene)) textures.push_back(static_cast<t3d::Texture*>(item));
    plugin::Globals& globals = plugin::Globals::Instance();
    LibraryPartWriter::WriteTextures(scene, globals.partFolders, textures, true, &AskOverwriteOrRename);
    return LibraryPartWriter::CreateLibraryObject(scene, part, globals.partFolders, globals.detailLevelAC,
                                                  &globals.Document());
}

void PageOptions::CreateLibraryObject()
{
    te3d::Scene* scene = ActiveScene();
    if (!scene) return;
    bool overwrite = false;
    if (askCreatePage(overwrite) != 1) return;
    SceneDocument& document = plugin::Globals::Instance().Document();
    if (overwrite) {
        scene->sourceScene = document.FindSceneByName(scene->GetName(), 0);
        UpdateLibraryObject();
        return UpdateButtons(true);
    }
    if (API_LibPart part; WriteLibraryPart(*scene, part)) {
        UpdateButtons(true);
        archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
        const char* done = "Import was SUCCESSFUL, the new Library part is READY to be used!";
        // The tool is only named as active when the host really made it so.
        if (plugin::Globals::Instance().setAndActivateObjectTool && ActivateObjectToolFor(scene->GetName()))
            context.AlertType3("Tessaline", done,
                               "Object Tool was automatically activated, you can start to place new library "
                               "instances on the current Floor or inside the 3D Window.",
                               "OK");
        else
            context.AlertType3("Tessaline", done, "", "OK");
    }
    PostChangeEvents();
}

}  // namespace ui
