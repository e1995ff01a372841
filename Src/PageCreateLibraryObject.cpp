// The create-library-object page: its class record, the snapshot of the settings it edits,
// and its construction with the bindings of its controls.
#include "Src/PageCreateLibraryObject.h"

#include "LIB_ArchiCad/controls/UIRoll.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/PageLayoutSources.h"
#include "foundation/Assert.h"
#include "libpart/te3d/Scene.h"
#include "resources/layouts/ui_PageCreateLibraryObject_LAYOUT.h"
#include "t3d/Base.h"

namespace ui {

// Builds the create page and copies its save settings out of plugin::Globals and back. The
// constructor takes the snapshot and the scene's name before it binds the live objects, because
// the bound controls edit those objects directly. The destructor rolls both back unless
// OnDialogClose has already set closed_, so the edits survive only a dialog that reported its end.
PageCreateLibraryObject::Settings PageCreateLibraryObject::Settings::From(const plugin::Globals& globals)
{
    Settings settings;
    settings.folders = globals.partFolders;
    settings.materialNamingRule = globals.materialNamingRule;
    settings.autoAssignCreatedMaterials = globals.autoAssignCreatedMaterials;
    settings.setAndActivateObjectTool = globals.setAndActivateObjectTool;
    settings.importTextures = globals.importTextures;
    return settings;
}

// RollBack writes the whole copy back, changed or not. A setting added to From must be added here
// too, or an edit to it would outlive a cancelled dialog.
void PageCreateLibraryObject::Settings::ApplyTo(plugin::Globals& globals) const
{
    globals.partFolders = folders;
    globals.materialNamingRule = materialNamingRule;
    globals.autoAssignCreatedMaterials = autoAssignCreatedMaterials;
    globals.setAndActivateObjectTool = setAndActivateObjectTool;
    globals.importTextures = importTextures;
}

void PageCreateLibraryObject::RegisterAtStartUp() { RegisterClass("CreateLibraryObject", tutil::Guid{}); }

PageCreateLibraryObject::PageCreateLibraryObject(std::string pageName, std::string pageTitle, int32_t pageMode,
                                                 bool* overwriteFlag)
    : PageClass(std::move(pageName), std::move(pageTitle)), mode(pageMode), overwrite(overwriteFlag)
{
    if (overwrite) *overwrite = false;
    plugin::Globals& globals = plugin::Globals::Instance();
    snapshot = Settings::From(globals);
    te3d::Scene* scene = Page3dView::ActiveScene();
    TSL_ASSERT(scene, "the create page needs an active scene");
    if (scene) openingName = scene->GetName();

    bindables.AddClass(plugin::Globals::StaticClassInfo().dress);
    bindables.AddClass(t3d::Base::StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PageCreateLibraryObject", ui_PageCreateLibraryObject_LAYOUT);
    LoadLayout();
    bindables.AddInstance(&globals);
    // A scene without components, or whose first one is no t3d::Base, binds no second instance,
    // and the page then works on the globals alone.
    if (scene && scene->ComponentCount() > 0)
        if (auto* base = dynamic_cast<t3d::Base*>(scene->Component(0))) bindables.AddInstance(base);

    // The cast gives null when the layout has no such roll, and the step is skipped. Mode 1 starts
    // it collapsed, any other value expanded.
    if (auto* roll = dynamic_cast<archiCad::ui::UIRoll*>(FindControl("ROLL_IMPORTFOLDER")))
        roll->initState =
            mode == modeMaterials ? archiCad::ui::UIRoll::initCollapsed : archiCad::ui::UIRoll::initExpanded;
}

PageCreateLibraryObject::~PageCreateLibraryObject()
{
    // A dialog that ended without telling its pages (aborted from outside) kept nothing.
    if (!closed_) RollBack();
}

}  // namespace ui
