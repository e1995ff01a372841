// The selection and visibility of an item tree's nodes: the items behind the selected
// nodes, the tree's selection from the items' selected flags, the scene's selection from the
// tree (switching the active scene when the first selected item lies in another one), and
// the eye click that shows or hides the clicked item or every selected one.
#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/ItemKinds.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTreeView.h"
#include "vulkan/scene/ActiveScene.h"

namespace ui {

using archiCad::ui::HostRef;

t3d::Item* PageItemList::ItemOfNode(const HostRef& tree, int32_t node, const plugin::LiveItems& live)
{
    auto* item = reinterpret_cast<t3d::Item*>(DGTreeViewGetItemUserData(tree.dialogId, tree.itemId, node));
    return live.Holds(item) ? item : nullptr;
}

std::vector<t3d::Item*> PageItemList::GetSelectedItems(const HostRef& tree)
{
    std::vector<t3d::Item*> items;
    if (tree.itemId == 0) return items;
    const plugin::LiveItems live;
    for (int32_t node : DGTreeViewGetSelectedItems(tree.dialogId, tree.itemId))
        if (t3d::Item* item = ItemOfNode(tree, node, live)) items.push_back(item);
    return items;
}

void PageItemList::SyncSelectionFromScene(const HostRef& tree)
{
    if (tree.itemId == 0) return;
    DGTreeViewDisableDraw(tree.dialogId, tree.itemId);
    DGTreeViewSelectItem(tree.dialogId, tree.itemId, DG_TVI_ROOT, false);
    const plugin::LiveItems live;
    for (int32_t node = 1; node <= DGTreeViewGetItemNum(tree.dialogId, tree.itemId); ++node)
        if (const t3d::Item* item = ItemOfNode(tree, node, live); item && item->IsSelected())
            DGTreeViewSelectItem(tree.dialogId, tree.itemId, node, true);
    DGTreeViewEnableDraw(tree.dialogId, tree.itemId);
    DGInvalidateItem(tree.dialogId, tree.itemId);
}

void PageItemList::ApplyTreeSelection()
{
    SceneDocument* document = Document();
    te3d::Scene* active = ActiveScene();
    if (!active) return;
    const std::vector<t3d::Item*> selected = GetSelectedItems();
    active->DeselectAll();
    if (!selected.empty()) {
        // The editor scene that holds the first item: a nested scene is no editor scene of
        // its own and never becomes the active one.
        t3d::Item* owner = selected.front();
        while (owner->GetOwner()) owner = owner->GetOwner();
        if (t3d::IsTe3dScene(owner) && owner != active) {
            auto* scene = static_cast<te3d::Scene*>(owner);
            document->SetActiveScene(scene);
            tegl::SetActiveScene(tegl::MainActiveScene(), scene);
            scene->DeselectAll();
        }
    }
    for (t3d::Item* item : selected) item->SetSelected(true);
    archiCad::ui::PostEvent(this, "item_selectionChanged", this, nullptr, false, 0);
}

bool PageItemList::ToggleVisibility(const HostRef& tree, int32_t node, void* sender)
{
    const plugin::LiveItems live;
    t3d::Item* clicked = ItemOfNode(tree, node, live);
    const std::vector<int32_t> selectedNodes = DGTreeViewGetSelectedItems(tree.dialogId, tree.itemId);
    const bool handled = std::find(selectedNodes.begin(), selectedNodes.end(), node) != selectedNodes.end();
    if (!clicked || !clicked->GetOwner()) return handled;
    const std::vector<t3d::Item*> targets = handled ? GetSelectedItems(tree) : std::vector<t3d::Item*>{clicked};
    const bool visible = !clicked->IsVisible();
    for (t3d::Item* target : targets) target->SetVisible(visible);
    archiCad::ui::PostEvent(nullptr, "itemValueBasicChanged", sender, nullptr, false, 0);
    archiCad::ui::PostEvent(nullptr, "itemValueChanged", sender, nullptr, false, 0);
    return handled;
}

}  // namespace ui
