// Building the item list's tree: every editor scene at the top, the active one (only) with
// its items to any depth; below an item the materials of its geometry parts with their
// textures, or in the material selection mode below a scene its materials and the textures
// no material uses. Expanded nodes and the scroll position survive a rebuild.
#include <algorithm>

#include "Src/Globals.h"
#include "Src/ItemKinds.h"
#include "Src/ItemTreeQueries.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTreeView.h"
#include "t3d/GeomPart.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Texture.h"

namespace ui {

namespace {

// RebuildTree notes what is expanded and the scroll position, empties the tree and has AddItemNode
// recurse from each scene. AddItemNode appends the item's node, lets the selection mode choose
// between the material and the item layout, then goes on to the children. Every node is made by
// AppendNode and carries its item's address, which ItemOfNode later reads back and checks.
// RefreshNodes finishes the job with icons and colours. OnOpen, OnVisibilityChanged and OnMessage
// take the device lock before they call in.
constexpr int16_t kMaterialSelectionMode = 1;

// The material of a geometry part: the item at the first link of its first component.
t3d::Material* MaterialOfPart(const t3d::Item* part)
{
    // A link on the way to the material may be missing; null then makes AddItemLayout skip the
    // part.
    if (!part || part->ComponentCount() == 0 || !part->Component(0)) return nullptr;
    t3d::Item* linked = part->Component(0)->LinkedItem(0);
    return t3d::IsMaterial(linked) ? static_cast<t3d::Material*>(linked) : nullptr;
}

}  // namespace

// Works on any tree it is given, so the library parts page uses it too. The node stores the item's
// address without owning the item, so whoever reads it back must check that the item still lives.
int32_t PageItemList::AppendNode(const archiCad::ui::HostRef& tree, t3d::Item& item, int32_t parent)
{
    const int32_t node = DGTreeViewAppendItem(tree.dialogId, tree.itemId, parent);
    DGTreeViewSetItemText(tree.dialogId, tree.itemId, node, GS::UniString::FromUtf8(item.GetName()));
    DGTreeViewSetItemUserData(tree.dialogId, tree.itemId, node, reinterpret_cast<DGUserData>(&item));
    return node;
}

void PageItemList::RebuildTree()
{
    if (treeItem == 0) return;
    DGTreeViewDisableDraw(tabPageId, treeItem);
    // Read before the nodes are deleted and restored once the new ones are in, since an empty tree
    // has no position to keep.
    const int32_t scroll = DGTreeViewGetScrollPosition(tabPageId, treeItem);
    // Remembered as items and not as node numbers, because the rebuild numbers the nodes anew.
    std::vector<const t3d::Item*> expanded;
    const plugin::LiveItems live;
    for (int32_t node = 1; node <= DGTreeViewGetItemNum(tabPageId, treeItem); ++node)
        if (DGTreeViewIsItemExpanded(tabPageId, treeItem, node))
            if (const t3d::Item* item = ItemOfNode(Tree(), node, live)) expanded.push_back(item);
    DGTreeViewDeleteAllItems(tabPageId, treeItem);
    if (const SceneDocument* document = Document()) {
        const std::vector<te3d::Scene*> scenes = document->SelectedScenes();
        // The last argument holds back only the children: an inactive scene still gets the
        // material or item layout directly below its node.
        for (te3d::Scene* scene : scenes) AddItemNode(scene, DG_TVI_ROOT, expanded, scene == document->ActiveScene());
    }
    DGTreeViewSetScrollPosition(tabPageId, treeItem, scroll);
    DGTreeViewEnableDraw(tabPageId, treeItem);
    DGRedrawItem(tabPageId, treeItem);
    // New nodes have only a text and an address so far; this gives them icons, colours and styles.
    RefreshNodes();
}

void PageItemList::AddItemNode(t3d::Item* item, int32_t parent, const std::vector<const t3d::Item*>& expanded,
                               bool descend)
{
    if (!item) return;
    const int32_t node = AppendNode(*item, parent);
    const bool materialMode = plugin::Globals::Instance().selectionMode == kMaterialSelectionMode;
    if (materialMode)
        AddMaterialLayout(*item, node);
    else
        AddItemLayout(*item, node);
    // The kind test guards the cast to ItemX. In the material mode only child scenes are followed,
    // so a plain locator is left out together with whatever hangs below it.
    if (descend && t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item))
        for (t3d::Locator* child : static_cast<t3d::ItemX*>(item)->GetLinkedLocators("children"))
            if (!materialMode || t3d::IsScene(child)) AddItemNode(child, node, expanded, descend);
    // Done after the recursion, when the node already has its children.
    if (std::find(expanded.begin(), expanded.end(), item) != expanded.end())
        DGTreeViewExpandItem(tabPageId, treeItem, node);
}

void PageItemList::AddMaterialLayout(t3d::Item& item, int32_t node)
{
    // AddItemNode calls this for whatever item it adds, but only scenes list materials.
    if (!t3d::IsScene(&item)) return;
    // Two passes put the materials first whatever the component order. With an unused texture A, a
    // material M and its texture B as components, the scene shows M with B below it, then A; the
    // second pass skips B because it has a material.
    for (size_t i = 0; i < item.ComponentCount(); ++i) {
        t3d::Item* component = item.Component(i);
        if (!t3d::IsMaterial(component)) continue;
        auto* material = static_cast<t3d::Material*>(component);
        const int32_t materialNode = AppendNode(*material, node);
        if (t3d::Texture* texture = material->GetTexture(false)) AppendNode(*texture, materialNode);
    }
    for (size_t i = 0; i < item.ComponentCount(); ++i) {
        t3d::Item* component = item.Component(i);
        if (t3d::IsTexture(component) && static_cast<t3d::Texture*>(component)->GetMaterials().empty())
            AppendNode(*component, node);
    }
}

void PageItemList::AddItemLayout(t3d::Item& item, int32_t node)
{
    if (!t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), &item)) return;
    for (t3d::Geometry* geometry : static_cast<t3d::ItemX&>(item).GetLinkedGeometries("Geometry")) {
        if (!t3d::Item::IsKind(t3d::Mesh::StaticClassInfo(), geometry)) continue;
        for (t3d::GeomPart* part : geometry->parts) {
            t3d::Material* material = MaterialOfPart(part);
            if (!material) continue;
            // One node per part, not per material: two parts that share a material give two nodes
            // with the same item.
            const int32_t materialNode = AppendNode(*material, node);
            if (t3d::Texture* texture = material->GetTexture(false)) AppendNode(*texture, materialNode);
        }
    }
}

}  // namespace ui
