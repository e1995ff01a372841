// The create page's control states (the sub-folder controls follow their check boxes, the
// texture section its check box) and the info text of the focused naming-rule edit.
#include "Src/Globals.h"
#include "Src/PageCreateLibraryObject.h"

namespace ui {

namespace {

// The info group that explains the edit, by the edit's name; null for any other control.
const char* InfoGroupOf(const std::string& controlName)
{
    if (controlName == "saveLibSubFolder") return "INFO_saveLibSubFolder";
    if (controlName == "saveTextureSubFolder") return "INFO_saveTextureSubFolder";
    if (controlName == "materialNamingRule") return "INFO_materialNamingRule";
    return nullptr;
}

}  // namespace

void PageCreateLibraryObject::GetControlState(archiCad::ui::UIControl& control, bool& shown, bool& enabled)
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    const PartFolderSettings& folders = globals.partFolders;
    const std::string& name = control.idName;
    if (name == "saveLibSubFolder" || name == "DEF_saveLibSubFolder") {
        if (!folders.saveLibHasSubFolder) enabled = false;
    } else if (name == "LIBSUBFOLDER_EVALUATED") {
        if (!folders.saveLibHasSubFolder) shown = false;
    } else if (name == "saveTextureSubFolder" || name == "DEF_saveTextureSubFolder") {
        if (!folders.saveTextureHasSubFolder) enabled = false;
    } else if (name == "TEXTURESUBFOLDER_EVALUATED") {
        if (!folders.saveTextureHasSubFolder) shown = false;
    } else if (name == "GROUP_IMPORTTEXTURES") {
        if (!globals.importTextures) enabled = false;
    }
}

bool PageCreateLibraryObject::HideInfoGroups()
{
    bool changed = false;
    for (const char* group : {"INFO_saveLibSubFolder", "INFO_saveTextureSubFolder", "INFO_materialNamingRule"})
        changed = SetControlVisible(group, false) || changed;
    return changed;
}

void PageCreateLibraryObject::OnFocusChanged(archiCad::ui::UIControl& control, bool gained)
{
    // An info text stays until another control takes the focus.
    if (!gained) return;
    bool changed = HideInfoGroups();
    if (const char* group = InfoGroupOf(control.idName)) changed = SetControlVisible(group, true) || changed;
    if (changed) Relayout();
}

}  // namespace ui
