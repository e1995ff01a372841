// The library parts tree: the active scene, the parts of its first mesh by material, its
// child items to any depth, with the scenes expanded; the looks of the nodes from their items.
#include "Src/Globals.h"
#include "Src/ItemKinds.h"
#include "Src/ItemTreeQueries.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "Src/PageLibraryParts.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTreeView.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Mesh.h"

namespace ui {

namespace {

// RebuildTree empties the tree and has AddItemNode recurse from the active scene, then
// RefreshNodes gives the nodes their looks. The nodes carry item addresses, written through the
// item list's AppendNode and read back through its ItemOfNode, so both pages treat selection and
// visibility alike. Unlike the item list, a rebuild here keeps neither the expanded nodes nor the
// scroll position. RefreshNodes can also run alone, as it does after a value change, and then
// leaves the structure as it is.
constexpr DGColor16 kBlue{10485, 32767, 65535}, kGreen{30000, 40000, 0};
constexpr int16_t kEyeOpen = 502, kEyeClosed = 503, kNestedScene = 507, kCamera = 509, kMaterial = 510,
                  kLibraryPart = 563;

const DG::Icon& ResourceIcon(int16_t id) { return plugin::Globals::Instance().FindIcon(id); }

// Looks at the item's direct components only, in their order, and gives null when none is a mesh;
// further meshes are not considered.
const t3d::Mesh* FirstMesh(const t3d::Item& item)
{
    for (size_t i = 0; i < item.ComponentCount(); ++i)
        if (t3d::Item::IsKind(t3d::Mesh::StaticClassInfo(), item.Component(i)))
            return static_cast<const t3d::Mesh*>(item.Component(i));
    return nullptr;
}

}  // namespace

void PageLibraryParts::RebuildTree()
{
    // Until OnOpen has stored the tree control's item there is nothing to fill, and an event may
    // come earlier.
    if (treeItem == 0) return;
    DGTreeViewDisableDraw(tabPageId, treeItem);
    DGTreeViewDeleteAllItems(tabPageId, treeItem);
    // A null active scene is turned away by AddItemNode, which leaves the tree empty.
    AddItemNode(PageItemList::ActiveScene(), DG_TVI_ROOT);
    DGTreeViewEnableDraw(tabPageId, treeItem);
    DGRedrawItem(tabPageId, treeItem);
    RefreshNodes();
}

// A scene holds its meshes as components, its items reach theirs through links: part nodes
// come under scene nodes only.
void PageLibraryParts::AddItemNode(t3d::Item* item, int32_t parent)
{
    if (!item) return;
    const int32_t node = AppendNode(*item, parent);
    if (const t3d::Mesh* mesh = FirstMesh(*item))
        for (const t3d::GeomPart* part : mesh->parts) {
            // The material is the first link of the part's first component. A part that lacks any
            // step of this gets no node, so a mesh of three parts, one of them without a material,
            // shows two.
            t3d::Item* material =
                part && part->ComponentCount() > 0 && part->Component(0) ? part->Component(0)->LinkedItem(0) : nullptr;
            // The node carries the material, not the part: selecting it selects the material, and
            // a label edit renames the material.
            if (material) AppendNode(*material, node);
        }
    if (t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item))
        for (t3d::Locator* child : static_cast<t3d::ItemX*>(item)->GetLinkedLocators("children"))
            AddItemNode(child, node);
    // Comes last, when the part nodes and the children are already below the scene.
    if (t3d::IsScene(item)) DGTreeViewExpandItem(tabPageId, treeItem, node);
}

void PageLibraryParts::UpdateNode(int32_t node, t3d::Item& item)
{
    // The scene at the top has no owner and so no eye.
    if (item.GetOwner())
        DGTreeViewSetItemIcon(tabPageId, treeItem, node, DG_TVIT_STATE,
                              ResourceIcon(item.IsVisible() ? kEyeOpen : kEyeClosed));
    DGTreeViewSetItemText(tabPageId, treeItem, node, GS::UniString::FromUtf8(item.GetName()));
    // 0 stands for no icon, and the node's icon is then cleared.
    int16_t kind = 0;
    if (t3d::IsTe3dScene(&item)) kind = item.GetOwner() ? kNestedScene : kLibraryPart;
    if (t3d::IsCamera(&item)) kind = kCamera;
    if (t3d::IsMaterial(&item)) kind = kMaterial;
    DGTreeViewSetItemIcon(tabPageId, treeItem, node, DG_TVIT_NORMAL, kind ? ResourceIcon(kind) : DG::Icon());
}

void PageLibraryParts::RefreshNodes()
{
    if (treeItem == 0) return;
    DGTreeViewDisableDraw(tabPageId, treeItem);
    // Items may have been deleted since the last rebuild, as removals do not trigger one here;
    // their nodes stay in the tree and are skipped.
    const plugin::LiveItems live;
    for (int32_t node = 1; node <= DGTreeViewGetItemNum(tabPageId, treeItem); ++node) {
        t3d::Item* item = PageItemList::ItemOfNode(Tree(), node, live);
        if (!item) continue;
        UpdateNode(node, *item);
        if (t3d::IsTe3dScene(item)) {
            // Only the scene at the top turns bold; a nested scene is coloured but keeps its font
            // style.
            if (!item->GetOwner()) DGTreeViewSetItemFontStyle(tabPageId, treeItem, node, DG_TVIS_BOLD);
            DGTreeViewSetItemColor(tabPageId, treeItem, node, kBlue);
        } else if (t3d::IsMaterial(item)) {
            DGTreeViewSetItemColor(tabPageId, treeItem, node, kGreen);
            DGTreeViewSetItemFontStyle(tabPageId, treeItem, node, DG_TVIS_ITALIC);
        } else if (!t3d::IsCamera(item)) {
            DGTreeViewSetItemFontStyle(tabPageId, treeItem, node, DG_TVIS_PLAIN);
        }
    }
    // Drawing was off during the loop, so the tree is switched on again first and then marked for
    // repainting in one go.
    DGTreeViewEnableDraw(tabPageId, treeItem);
    DGInvalidateItem(tabPageId, treeItem);
}

}  // namespace ui
