// What the user does in the library parts tree, under the device lock: selecting nodes
// selects their items in the active scene (which never changes here), an eye flips
// visibility, and a label edit renames the item with the characters a file name may not
// hold dropped, as the scene's name becomes the part's file name in the library folder.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "Src/PageLibraryParts.h"
#include "foundation/FileNames.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGTreeView.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

void PageLibraryParts::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data,
                                       bool& handled)
{
    if (&control != static_cast<archiCad::ui::UIControl*>(FindIndexedControl(0)) || !data) return;
    tutil::ScopedLock lock(tgl::DeviceLock());
    if (message == DG_MSG_CHANGE) {
        const auto& change = *reinterpret_cast<const DGTreeViewChangeData*>(data);
        if (change.changeFlag == DG_TVCF_SELECTION) ApplyTreeSelection();
        if (change.changeFlag == DG_TVCF_EDITEND) Rename(change.treeItem, change.text);
    } else if (message == DG_MSG_CLICK) {
        handled =
            PageItemList::ToggleVisibility(Tree(), reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem, this);
    }
}

void PageLibraryParts::ApplyTreeSelection()
{
    te3d::Scene* active = PageItemList::ActiveScene();
    if (!active) return;
    const std::vector<t3d::Item*> selected = PageItemList::GetSelectedItems(Tree());
    active->DeselectAll();
    for (t3d::Item* item : selected) item->SetSelected(true);
    archiCad::ui::PostEvent(this, "item_selectionChanged", this, nullptr, false, 0);
}

void PageLibraryParts::Rename(int32_t node, const GS::UniString& text)
{
    t3d::Item* item = PageItemList::ItemOfNode(Tree(), node, plugin::LiveItems());
    if (!item) return;
    std::string name = text.ToUtf8();
    if (FileNames::CheckCharacters("The name of the Library Object will be the name of the saved file too, so only "
                                   "file system compatible characters are allowed",
                                   name, true))
        DGTreeViewSetItemText(tabPageId, treeItem, node, GS::UniString::FromUtf8(name));
    item->SetName(name);
    archiCad::ui::PostEvent(this, "item_selectionChanged", this, nullptr, false, 0);
}

}  // namespace ui
