// The active-scene record and its change rule.
#include "vulkan/scene/ActiveScene.h"

#include "t3d/Scene.h"
#include "vulkan/scene/DeviceLock.h"
#include "vulkan/scene/GpuBlock.h"

namespace tegl {

// Holds the process's one active-scene record and changes it under the device lock. A scene counts
// as unchanged only if both its pointer and its GUID match the record.
ActiveSceneRecord& MainActiveScene()
{
    static ActiveSceneRecord record;
    return record;
}

bool IsActiveScene(const ActiveSceneRecord& record, const t3d::Scene* scene)
{
    // Null matches a record without a scene, whatever sceneId holds.
    return scene == record.activeScene && (!scene || scene->GetGuid() == record.sceneId);
}

bool SetActiveScene(ActiveSceneRecord& record, t3d::Scene* scene)
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    const tutil::Guid id = scene ? scene->GetGuid() : tutil::Guid{};
    const bool same = IsActiveScene(record, scene);
    if (!same) {
        // Before a context exists, the record still changes.
        if (record.context) record.context->changeFlags = 1;
        record.activeScene = scene;
        record.sceneId = id;
    }
    lock.Unlock();
    return !same;
}

}  // namespace tegl
