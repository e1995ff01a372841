// The create page's control actions: the folder dialogs, the checks of the typed name and
// sub-folder rules, and the Reset buttons; each ends with the update step.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/PageCreateLibraryObject.h"
#include "foundation/FileNames.h"
#include "import/FileImport.h"

namespace ui {

namespace {

// Maps the idName of the control that acted to a change of the global save settings or a check of
// the scene's name. Every path then ends in Update, so warnings, sections and evaluated names
// follow the new values. A name that no branch knows changes nothing here but still gets that
// update.
const char* const kFolderDialogTitle = "Browse for save folder";
const char* const kPathRule = "Only path compatible characters are allowed!";

}  // namespace

void PageCreateLibraryObject::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    plugin::Globals& globals = plugin::Globals::Instance();
    PartFolderSettings& folders = globals.partFolders;
    const std::string& name = control.idName;
    if (name == "buttonBrowseLibFolder") {
        archiCad::ui::UIContext::Get().BrowseForFolder(kFolderDialogTitle, folders.saveLibCustomFolder);
    } else if (name == "buttonBrowseTextureFolder") {
        archiCad::ui::UIContext::Get().BrowseForFolder(kFolderDialogTitle, folders.saveTextureCustomFolder);
    } else if (name == "Base::name") {
        // The check comes ahead of Update, whose overwrite test reads the scene's name.
        LibraryObjectName::Check(Page3dView::ActiveScene());
    } else if (name == "saveLibSubFolder") {
        FileNames::CheckCharacters(kPathRule, folders.saveLibSubFolder, false);
    } else if (name == "saveTextureSubFolder") {
        FileNames::CheckCharacters(kPathRule, folders.saveTextureSubFolder, false);
    } else if (name == "DEF_saveLibSubFolder") {
        folders.saveLibSubFolder = "%LibObjectName%";
    } else if (name == "DEF_saveTextureSubFolder") {
        folders.saveTextureSubFolder = "Texture";
    } else if (name == "DEF_materialNamingRule") {
        globals.materialNamingRule = "%LibObjectName%_%MaterialName%";
    }
    // False, since no branch above changes a visibility; Update finds its own changes and lays the
    // page out only for those.
    Update(false);
}

}  // namespace ui
