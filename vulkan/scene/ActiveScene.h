// The device's active scene: the scene the views draw, referred to and never owned. The
// scene document and the editor commands change it under the device lock; a change marks
// the device's resources for rebuilding, so every view drops its descriptor sets.
#pragma once

#include "foundation/Guid.h"

namespace t3d {
class Scene;
}
namespace te3d {
struct GpuContext;
}

namespace tegl {

struct ActiveSceneRecord {
    t3d::Scene* activeScene = nullptr;
    tutil::Guid sceneId;                  // the scene's GUID when it was made active
    te3d::GpuContext* context = nullptr;  // the main device's, once it exists
};

// The main device's record; there is one device per process.
ActiveSceneRecord& MainActiveScene();

// True when the scene is the record's active scene with the GUID it had when it was made
// active; setting it again would change nothing. The caller holds the device lock.
bool IsActiveScene(const ActiveSceneRecord& record, const t3d::Scene* scene);

// Makes the scene (or none) the active scene of the record. Setting the active scene again
// changes nothing unless its GUID changed meanwhile. A change stores 1 in the context's
// change flags; true when the record changed.
bool SetActiveScene(ActiveSceneRecord& record, t3d::Scene* scene);

}  // namespace tegl
