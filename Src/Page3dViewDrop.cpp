// A material dragged from the item list over the 3D view: the view shows whether the part
// under the pointer takes it, and a drop links it to that part's material slot.
#include <ctime>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/LiveItems.h"
#include "Src/Page3dView.h"
#include "libpart/te3d/Material.h"
#include "platform/dg/DGDragDrop.h"
#include "t3d/GeomPart.h"
#include "t3d/Geometry.h"
#include "t3d/Material.h"
#include "view/ViewWindow.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr int32_t kDragStateOverView = 2;

// The dragged material, when the drag is one of scene items from the item list.
t3d::Material* DraggedMaterial()
{
    // A dragged material deleted meanwhile empties the record, and the drag does nothing.
    plugin::ForgetDeadDraggedItems();
    const plugin::DragRecord& drag = plugin::Globals::Instance().dragRecord;
    if (drag.kind != plugin::DragRecord::kSceneItems || drag.items.empty()) return nullptr;
    t3d::Item* first = drag.items.front();
    if (!t3d::Item::IsKind(t3d::Material::StaticClassInfo(), first)) return nullptr;
    return static_cast<t3d::Material*>(first);
}

void LeaveDragState(tegl::TVView& view)
{
    if (view.mouseState == 0) return;
    view.mouseState = 0;
    view.Widgets();
}

// Links the material to the hovered part's slot when the slot holds another one.
void LinkToHoveredSlot(tegl::TVView& view, t3d::Material& material)
{
    tegl::WidgetRegistry& registry = view.registry;
    auto* mesh = dynamic_cast<t3d::Geometry*>(registry.HoveredItem());
    const uint32_t slot = registry.HoveredMaterialSlot();
    if (!mesh || slot == tegl::kNoElement || slot >= mesh->parts.size() || !mesh->parts[slot]) return;
    if (static_cast<t3d::Material*>(registry.HoveredMaterial()) == &material) return;
    mesh->parts[slot]->SetMaterial(&material);
}

}  // namespace

void Page3dView::OnDragDrop(archiCad::ui::UIControl& control, DGMessageData data, bool& result)
{
    tegl::Window* window = Window();
    if (control.idName != "GView" || !data || !window) return;
    auto& drag = *reinterpret_cast<DGDragDropMsgData*>(data);
    tegl::TVView& view = window->view3D;
    t3d::Material* material = DraggedMaterial();
    switch (drag.subMessage) {
    case DG_DRAG_ENTER: {
        drag.effect = DG_DRAG_REFUSE;
        if (!material) break;
        drag.effect = DG_DRAG_ACCEPT;
        tutil::ScopedLock lock(tgl::DeviceLock());
        if (view.mouseState != kDragStateOverView) {
            view.mouseState = kDragStateOverView;
            view.entryTime = static_cast<int64_t>(std::time(nullptr));
            view.Widgets();
        }
        break;
    }
    case DG_DRAG_OVER: {
        {
            tutil::ScopedLock lock(tgl::DeviceLock());
            const float scale = window->DpiScale();
            const float at[2] = {drag.x * scale, drag.y * scale};
            view.registry.PickAt(at, tegl::kPickRadius);
            te3d::Material* hovered = view.registry.HoveredMaterial();
            drag.effect = material && hovered && static_cast<t3d::Material*>(hovered) != material ? DG_DRAG_ACCEPT
                                                                                                  : DG_DRAG_REFUSE;
        }
        window->Redraw(0);
        break;
    }
    case DG_DRAG_LEAVE: {
        {
            tutil::ScopedLock lock(tgl::DeviceLock());
            LeaveDragState(view);
        }
        window->Redraw(0);
        break;
    }
    case DG_DRAG_DROP: {
        tutil::ScopedLock lock(tgl::DeviceLock());
        LeaveDragState(view);
        if (material) LinkToHoveredSlot(view, *material);
        archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
        context.PostEvent("item_link_changed");
        context.PostEvent("gview_needRedraw");
        break;
    }
    default: return;
    }
    result = true;
}

}  // namespace ui
