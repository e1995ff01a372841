// A material dragged out of the item list: the drag record carries it to the 3D view while
// the drag lasts; a drop on another material of the list only beeps.
#include "Src/Globals.h"
#include "Src/ItemTreeQueries.h"
#include "Src/LiveItems.h"
#include "Src/PageItemList.h"
#include "platform/dg/DGDragDrop.h"
#include "platform/win/WinSound.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr uint32_t kRefusalHertz = 300, kRefusalMilliseconds = 300;

}  // namespace

void PageItemList::OnDragDrop(archiCad::ui::UIControl& control, DGMessageData data, bool& result)
{
    if (control.idName != "tree" || !data) return;
    auto& drag = *reinterpret_cast<DGDragDropMsgData*>(data);
    tutil::ScopedLock lock(tgl::DeviceLock());
    plugin::DragRecord& record = plugin::Globals::Instance().dragRecord;
    switch (drag.subMessage) {
    case DG_DRAG_STARTING: break;
    case DG_DRAG_START: {
        const std::vector<t3d::Item*> selected = GetSelectedItems();
        if (selected.empty() || !t3d::IsTe3dMaterial(selected.front())) break;
        record.Clear();
        record.kind = plugin::DragRecord::kSceneItems;
        record.sourceName = "itemList";
        record.sourceControl = &control;
        record.items = {selected.front()};
        break;
    }
    case DG_DRAG_END: record.Clear(); break;
    case DG_DRAG_ENTER:
    case DG_DRAG_OVER: drag.effect = DG_DRAG_ACCEPT; break;
    case DG_DRAG_DROP: {
        // Only a material of this list, still alive, is refused on another one.
        plugin::ForgetDeadDraggedItems();
        if (record.kind != plugin::DragRecord::kSceneItems) break;
        const t3d::Item* target = ItemOfNode(Tree(), drag.treeItem, plugin::LiveItems());
        const t3d::Item* dragged = record.items.empty() ? nullptr : record.items.front();
        if (drag.relativePosition == 0 && t3d::IsTe3dMaterial(target) && target != dragged)
            win::Beep(kRefusalHertz, kRefusalMilliseconds);
        break;
    }
    default: return;
    }
    result = true;
}

}  // namespace ui
