// The material group's "Create": the options asked on the create-library-object page in its
// material mode, then one creation run, whose end the user is told, with the names of the
// host materials that could not be made when there are any.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/PageCreateLibraryObject.h"
#include "Src/PageProperties.h"

namespace ui {

void PageProperties::AskAndCreateHostMaterials()
{
    if (!PageCreateLibraryObject::CheckProjectOpen()) return;
    auto options =
        std::make_unique<PageCreateLibraryObject>("createLibraryObject", "Tessaline - Create ARCHICAD Material(s)",
                                                  PageCreateLibraryObject::modeMaterials, nullptr);
    if (archiCad::ui::UIDialog::OpenModal(std::move(options), 0, 0, "Create", "Cancel", "", "", 3) != 1) return;
    const std::vector<std::string> failed = CreateHostMaterials();
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    if (failed.empty()) {
        context.AlertType3("Tessaline", "The Create ARCHICAD Material(s) function finished!", "", "OK");
        return;
    }
    std::string names;
    for (const std::string& name : failed) names += (names.empty() ? "" : "\n") + name;
    context.AlertType2("Tessaline", "These ARCHICAD material(s) could not be created:", names, "OK");
}

}  // namespace ui
