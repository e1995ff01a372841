// The 3D view's off-screen renders of a scene. Until the 3D view exists they answer
// SnapshotNotAvailable and leave the scene's images as they are.
#pragma once

#include <cstdint>

namespace te3d {
class Scene;
}

namespace tegl {

constexpr int32_t SnapshotRendered = 0;
constexpr int32_t SnapshotNotAvailable = -1;

class TVView {
public:
    // Renders the scene fitted into its snapshot image of that size; on failure the
    // picture is filled with the colour (0xAARRGGBB). The status.
    static int32_t RenderSnapshotFitted(te3d::Scene& scene, uint32_t width, uint32_t height, uint32_t colour);
};

}  // namespace tegl
