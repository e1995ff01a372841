// The statuses of the 3D view's off-screen renders of a scene
// (tegl::TVView::RenderSnapshotFitted). Until snapshots are rendered they answer
// SnapshotNotAvailable and leave the scene's images as they are.
#pragma once

#include <cstdint>

#include "view/TVView.h"

namespace tegl {

constexpr int32_t SnapshotRendered = 0;
constexpr int32_t SnapshotNotAvailable = -1;

}  // namespace tegl
