// The item list's opening, its unfolding and the named events that keep its tree in step
// with the scene: value changes refresh the nodes in place, structure changes and a new
// active scene rebuild the tree, selections made elsewhere are shown.
#include <algorithm>
#include <array>
#include <string_view>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "platform/dg/DGTreeView.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr std::array<std::string_view, 5> kRefreshEvents = {"itemValueBasicChanged", "item_material_changed",
                                                            "thumbnail_preview_changed", "item_texture_changed",
                                                            "item_nameChanged"};
constexpr std::array<std::string_view, 5> kRebuildEvents = {"tsSelectionModeChanged", "sceneA_changed", "item_added",
                                                            "item_removed", "item_link_changed"};

bool IsOneOf(const std::string& name, const std::array<std::string_view, 5>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void PageItemList::OnOpen()
{
    const archiCad::ui::UIBindedControl* tree = FindIndexedControl(0);
    if (!tree) return;
    treeItem = tree->itemId;
    iconSize = kIconSize;
    DGTreeViewSetIconSize(tabPageId, treeItem, DG_TVIT_STATE, 14, 14);
    DGTreeViewSetIconSize(tabPageId, treeItem, DG_TVIT_NORMAL, kIconSize, kIconSize);
    DGEnableMessage(tabPageId, 0, DG_MSG_DRAGDROP, false);
    tutil::ScopedLock lock(tgl::DeviceLock());
    RebuildTree();
    SyncSelectionFromScene();
    DGTreeViewSetScrollPosition(tabPageId, treeItem, 0);
}

void PageItemList::OnVisibilityChanged(bool visible)
{
    if (!visible) return;
    tutil::ScopedLock lock(tgl::DeviceLock());
    RebuildTree();
    SyncSelectionFromScene();
}

void PageItemList::OnMessage(const archiCad::ui::UIEvent& event)
{
    if (event.name == "item_selectionChanged") {
        if (event.sender == this) return;
        tutil::ScopedLock lock(tgl::DeviceLock());
        SyncSelectionFromScene();
    } else if (IsOneOf(event.name, kRefreshEvents)) {
        tutil::ScopedLock lock(tgl::DeviceLock());
        RefreshNodes();
    } else if (IsOneOf(event.name, kRebuildEvents)) {
        tutil::ScopedLock lock(tgl::DeviceLock());
        // A dragged item that went away is never handed to the views.
        if (event.name == "item_removed") plugin::ForgetDeadDraggedItems();
        RebuildTree();
        SyncSelectionFromScene();
    }
}

}  // namespace ui
