// ui::PageItemList: the editor's scene browser, one host tree view of the open scenes. The
// active scene shows its items with the materials and textures their geometry uses (in the
// material selection mode every scene lists its materials and textures); selecting nodes
// selects items and can switch the active scene, a node's eye shows and flips visibility,
// a label edit renames, a double click looks through a camera, the context menu runs the
// scene-tree commands and a material can be dragged onto the 3D view. Every node carries
// the address of its item and nothing else; it is used only while an editor scene still
// holds the item. The selection and visibility operations work on any such tree (the
// library parts page runs them on its own).
#pragma once

#include <cstdint>
#include <vector>

#include "LIB_ArchiCad/controls/HostRef.h"
#include "Src/PageClass.h"
#include "foundation/Transform.h"

class SceneDocument;
namespace t3d {
class Camera;
class Item;
}  // namespace t3d
namespace te3d {
class Scene;
}

namespace plugin {
class LiveItems;
}

namespace ui {

class PageItemList : public PageClass<PageItemList> {
public:
    // One binding slot, "tree", index 0.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };
    static constexpr int32_t kIconSize = 18;

    // Start-up: "ItemList" under the page record.
    static void RegisterAtStartUp();

    PageItemList(std::string pageName, std::string pageTitle);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    bool OnKey(archiCad::ui::UIControl* control, const DG::Key::Code& key, bool isDown) override;
    void OnContextMenu(archiCad::ui::UIControl& control, DGMessageData data, bool& handled) override;
    void OnDragDrop(archiCad::ui::UIControl& control, DGMessageData data, bool& result) override;
    void OnOpen() override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;
    void OnVisibilityChanged(bool visible) override;

    void RebuildTree();
    void RefreshNodes();
    void SyncSelectionFromScene() { SyncSelectionFromScene(Tree()); }
    std::vector<t3d::Item*> GetSelectedItems() const { return GetSelectedItems(Tree()); }
    void ApplyTreeSelection();
    void LookThroughCamera(int32_t node);

    // The scene document and its active scene; null before the document starts.
    static SceneDocument* Document();
    static te3d::Scene* ActiveScene();

    // The operations any item tree shares: its dialog and item.
    static void SyncSelectionFromScene(const archiCad::ui::HostRef& tree);
    // The live items of the selected nodes, in the host's order.
    static std::vector<t3d::Item*> GetSelectedItems(const archiCad::ui::HostRef& tree);
    // The eye of the node clicked: true (handled) when the node is selected, and then every
    // selected item takes the opposite of the node's item's visibility.
    static bool ToggleVisibility(const archiCad::ui::HostRef& tree, int32_t node, void* sender);
    // Where the main view looks from through the camera: the camera's world placement
    // without scale (N), its matrix turned by the quarter turn about Y, N R.
    static tvect::Transformf CameraViewPlacement(const t3d::Camera& camera);
    // A last child of the parent with the item's name and the item.
    static int32_t AppendNode(const archiCad::ui::HostRef& tree, t3d::Item& item, int32_t parent);
    // The node's item when an editor scene still holds it.
    static t3d::Item* ItemOfNode(const archiCad::ui::HostRef& tree, int32_t node, const plugin::LiveItems& live);

    int16_t treeItem = 0;       // the host item of the "tree" control; 0 until opened
    bool labelEditing = false;  // a label edit began, until the next control action
    int32_t iconSize = 0;       // of the kind icons; 18 once opened

private:
    archiCad::ui::HostRef Tree() const { return {treeItem, tabPageId}; }
    void AddItemNode(t3d::Item* item, int32_t parent, const std::vector<const t3d::Item*>& expanded, bool descend);
    void AddMaterialLayout(t3d::Item& item, int32_t node);
    void AddItemLayout(t3d::Item& item, int32_t node);
    int32_t AppendNode(t3d::Item& item, int32_t parent) { return AppendNode(Tree(), item, parent); }
    void UpdateNode(int32_t node, t3d::Item& item);
    bool BeginLabelEdit(int32_t node);
    void EndLabelEdit(int32_t node, const GS::UniString& text);
};

}  // namespace ui
