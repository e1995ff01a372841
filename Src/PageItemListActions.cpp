// What the user does in the item list's tree: selecting nodes, editing a label (refused for
// the selected active scene of a library part), clicking an eye, double-clicking a camera
// to look through it, the keys of the editor's shortcuts and the scene-tree context menu.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "Src/ItemKinds.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "Src/SceneTreeMenu.h"
#include "Src/ViewKeyEvent.h"
#include "foundation/AxisRotation.h"
#include "import/FileImport.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGTreeView.h"
#include "t3d/Camera.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The camera's turn that puts the view's -z onto the camera item's viewing axis.
constexpr float kQuarterTurn = -1.5707964f;

// Narrows each element by hand, as item matrices are in double and the view's transform is in
// float.
tvect::Transformf ToFloat(const tvect::Transformd& from)
{
    tvect::Transformf to;
    for (int i = 0; i < 9; ++i) to.m.m[i] = static_cast<float>(from.m.m[i]);
    to.t = {static_cast<float>(from.t.x), static_cast<float>(from.t.y), static_cast<float>(from.t.z)};
    return to;
}

}  // namespace

// The device lock is held for the whole action; BeginLabelEdit, EndLabelEdit and LookThroughCamera
// take none themselves and rely on it here. The reset of labelEditing comes before the test for
// the tree, so an action of any control ends the editing state.
void PageItemList::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    labelEditing = false;
    // Index 0 is the key that Dress gives to the slot "tree".
    if (&control != static_cast<archiCad::ui::UIControl*>(FindIndexedControl(0)) || !data) return;
    if (message == DG_MSG_CHANGE) {
        const auto& change = *reinterpret_cast<const DGTreeViewChangeData*>(data);
        if (change.changeFlag == DG_TVCF_SELECTION) ApplyTreeSelection();
        if (change.changeFlag == DG_TVCF_EDITBEGIN) {
            labelEditing = true;
            // BeginLabelEdit answers whether the edit may start, handled the reverse: true refuses
            // it.
            handled = !BeginLabelEdit(change.treeItem);
        }
        if (change.changeFlag == DG_TVCF_EDITEND) EndLabelEdit(change.treeItem, change.text);
    } else if (message == DG_MSG_CLICK) {
        handled = ToggleVisibility(Tree(), reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem, this);
    } else if (message == DG_MSG_DOUBLECLICK) {
        LookThroughCamera(reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem);
    }
}

// A scene opened from a library part keeps its name while it is the selected active scene.
bool PageItemList::BeginLabelEdit(int32_t node)
{
    const te3d::Scene* active = ActiveScene();
    const t3d::Item* item = ItemOfNode(Tree(), node, plugin::LiveItems());
    return !(active && active->IsSelected() && active->sourceScene && t3d::IsTe3dScene(item));
}

void PageItemList::EndLabelEdit(int32_t node, const GS::UniString& text)
{
    t3d::Item* item = ItemOfNode(Tree(), node, plugin::LiveItems());
    if (!item) return;
    item->SetName(text.ToUtf8());
    // When the check answers true, the node's text is set again from the item, whose name may then
    // differ from the typed text.
    if (SceneDocument* document = Document(); document && LibraryObjectName::Check(*document))
        DGTreeViewSetItemText(tabPageId, treeItem, node, GS::UniString::FromUtf8(item->GetName()));
    archiCad::ui::PostEvent(this, "item_selectionChanged", this, nullptr, false, 0);
}

// The scale goes first, so a camera scaled by 2 does not scale the view. The turn, -90 degrees
// about Y, then changes only the matrix; the translation stays the camera's own.
tvect::Transformf PageItemList::CameraViewPlacement(const t3d::Camera& camera)
{
    tvect::Transformf placement = ToFloat(camera.WorldMatrix());
    placement.SetScale({1.0f, 1.0f, 1.0f});
    const tvect::M33<float> turn = tvect::AxisRotation<float>(1, kQuarterTurn);
    placement.m = tvect::M33<float>::Mul(turn, placement.m);  // N R
    return placement;
}

// A dead node, an item that is no camera, a missing device or a missing window each leave view
// null, and the view stays as it is. A view with secondFlag set is left alone too. The event is
// posted in all these cases.
void PageItemList::LookThroughCamera(int32_t node)
{
    const t3d::Item* item = ItemOfNode(Tree(), node, plugin::LiveItems());
    tegl::TVulkan* device = plugin::Globals::Instance().vulkan.get();
    auto* window = t3d::IsCamera(item) && device ? dynamic_cast<tegl::Window*>(device->FindMainWindow(true)) : nullptr;
    tgl::ViewCamera* view = window ? window->view3D.camera : nullptr;
    if (view && !view->secondFlag) {
        // The cast holds because view can be non-null only after IsCamera accepted the item.
        const auto& camera = static_cast<const t3d::Camera&>(*item);
        view->transform = CameraViewPlacement(camera);
        view->fieldOfView = camera.FOV;
        window->Redraw(0);
    }
    archiCad::ui::PostEvent(this, "itemValueChanged", this, nullptr, false, 0);
}

bool PageItemList::OnKey(archiCad::ui::UIControl* control, const DG::Key::Code& key, bool isDown)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    // During a label edit the keys belong to the text being typed, so they must not run the
    // editor's shortcuts.
    if (!control || control != static_cast<archiCad::ui::UIControl*>(FindIndexedControl(0)) || labelEditing)
        return false;
    return ToViewKeyEvent(key, isDown).Dispatch();
}

void PageItemList::OnContextMenu(archiCad::ui::UIControl& control, DGMessageData data, bool& handled)
{
    if (control.idName != "tree") return;
    handled = true;
    tutil::ScopedLock lock(tgl::DeviceLock());
    const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(data);
    bool rename = false;
    // Without message data the menu opens at 0, 0. The menu only reports a wish to rename through
    // the flag; the edit itself starts below.
    SceneTree::ContextMenu(at ? at->x : 0, at ? at->y : 0, GetSelectedItems(), rename);
    if (!rename) return;
    // The selection is read again after the menu, since a command may have changed the tree. Of
    // several selected nodes the first is edited, and with none nothing happens.
    const std::vector<int32_t> selected = DGTreeViewGetSelectedItems(tabPageId, treeItem);
    if (!selected.empty()) DGTreeViewEditItem(tabPageId, treeItem, selected.front());
}

}  // namespace ui
