// The create page's opening and its update step: what the mode shows, the overwrite
// warning with the first button's caption and the caller's flag, the import folder section,
// and the evaluated names of the naming rules.
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/PageCreateLibraryObject.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "libpart/NamingRule.h"
#include "libpart/te3d/Scene.h"

namespace ui {

namespace {

// Decides what the create page shows from the mode, the save settings and the scene's name. OnOpen
// sets the groups that depend on the mode and passes its result to Update, which the control
// actions call as well. The changed flag runs through both, so one pass lays the page out once at
// most, however many groups changed.
constexpr int16_t kCustomLibraryFolder = 1;
constexpr int16_t kImportFolderTextures = 0;
constexpr int16_t kCustomTextureFolder = 2;

}  // namespace

void PageCreateLibraryObject::OnOpen()
{
    bool changed = HideInfoGroups();
    const bool materials = mode == modeMaterials;
    // The call stands left of the || so that it runs even when changed is already true; the other
    // way round, the first change would keep the later groups from being set.
    changed = SetControlVisible("GROUP_LIBOBJECTNAME", !materials) || changed;
    changed = SetControlVisible("GROUP_IMPORTFOLDER_SUB", !materials) || changed;
    changed = SetControlVisible("GROUP_IMPORTOBJECT_OPTIONS", !materials) || changed;
    changed = SetControlVisible("ROLL_CREATEMATERIALS", materials) || changed;
    Update(changed);
}

void PageCreateLibraryObject::Update(bool changed)
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    const PartFolderSettings& folders = globals.partFolders;
    changed = SetControlVisible("GROUPLIBCUSTOMFOLDER", folders.saveLibTo == kCustomLibraryFolder) || changed;
    changed = SetControlVisible("GROUPTEXTURECUSTOMFOLDER", folders.saveTextureTo == kCustomTextureFolder) || changed;

    const te3d::Scene* scene = Page3dView::ActiveScene();
    // Materials are named, not written as a part: no part of the scene's name is in the way.
    const bool exists =
        mode != modeMaterials && scene && achost::LibraryPartExists(achost::ToUniString(scene->GetName()), false);
    changed = SetControlVisible("warningOverwrite", exists) || changed;
    changed = SetControlVisible("GROUP_IMPORTFOLDER", !exists) || changed;
    // Without a host view there is no button to caption, but the caller's flag below is still set.
    if (hostView) {
        const archiCad::ui::UIDialog& dialog = hostView->Owner();
        if (dialog.buttonItems[0] != 0)
            DGSetItemText(dialog.hostId, dialog.buttonItems[0],
                          GS::UniString::FromUtf8(exists ? "Overwrite" : "Create"));
    }
    if (overwrite) *overwrite = exists;
    // In mode 1 exists is false, so the section was just shown, and this test has the last word:
    // with importTextures on and saveTextureTo 2 it is hidden, with 0 it stays.
    if (mode == modeMaterials)
        changed = SetControlVisible("GROUP_IMPORTFOLDER",
                                    globals.importTextures && folders.saveTextureTo == kImportFolderTextures) ||
                  changed;
    if (changed) Relayout();

    // The folder rules are expanded without a material name; the naming rule gets a sample one.
    ShowEvaluated("EVAL_saveLibSubFolder", folders.saveLibSubFolder, "");
    ShowEvaluated("EVAL_saveTextureSubFolder", folders.saveTextureSubFolder, "");
    ShowEvaluated("EVAL_materialNamingRule", globals.materialNamingRule, "MyMaterial");
    RefreshBoundValues(true);
}

void PageCreateLibraryObject::ShowEvaluated(const std::string& labelName, const std::string& rule,
                                            const std::string& materialName)
{
    archiCad::ui::UIControl* label = FindControl(labelName);
    if (!label) return;
    const std::string text = NamingRule::Expand(Page3dView::ActiveScene(), rule, materialName);
    label->SetText(text);
    if (label->itemId != 0) label->ApplyText(text);
}

void PageCreateLibraryObject::Relayout()
{
    if (!hostView) return;  // no items to place yet
    const archiCad::ui::ControlRect& size = root.rectangleCurrent;
    // Only the extent counts, not the position: a rectangle of 10, 20, 310, 420 passes 300 and
    // 400.
    LayoutItems(static_cast<int16_t>(size[2] - size[0]), static_cast<int16_t>(size[3] - size[1]));
    RedrawAll();
}

}  // namespace ui
