// The set of items the editor scenes hold, and the drag record checked against it.
#include "Src/LiveItems.h"

#include "Src/Globals.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace plugin {

LiveItems::LiveItems()
{
    if (const SceneDocument* document = Globals::Instance().sceneDocument.get())
        for (te3d::Scene* scene : document->SelectedScenes()) Add(scene);
    Add(tegl::MainActiveScene().activeScene);
}

// The owned components only: a link entry is a slot of another item, reached through its owner.
void LiveItems::Add(const t3d::Item* item)
{
    if (!item || !items_.insert(item).second) return;
    for (std::size_t i = 0; i < item->ComponentCount(); ++i) {
        const t3d::Item* component = item->Component(i);
        if (component && !component->IsSlot()) Add(component);
    }
}

void ForgetDeadDraggedItems()
{
    // The views read the record under the device lock.
    tutil::ScopedLock lock(tgl::DeviceLock());
    DragRecord& drag = Globals::Instance().dragRecord;
    if (drag.kind == DragRecord::kEmpty) return;
    const LiveItems live;
    for (const t3d::Item* item : drag.items)
        if (!live.Holds(item)) {
            drag.Clear();
            return;
        }
}

}  // namespace plugin
