// The display-buffer sets of an export mesh: the geometry one detail part shows in the
// editor's view, the part mode and step count it was built for, and the GPU blocks the
// device layer fills from it. Part modes and the mesh's display operations are here too.
#pragma once

#include <cstdint>

#include "t3d/MeshData.h"
#include "vulkan/scene/GpuBlock.h"

namespace te3d {

enum PartMode : int16_t { partNormal = 0, partPolyReduced = 1, partBoundingBox = 2, partHidden = 3 };

// Edge status of the host display copy.
inline constexpr int32_t kEdgeSharp = 0;
inline constexpr int32_t kEdgeSmooth = 2;

struct DisplayBufferSet {
    DisplayBufferSet();

    t3d::MeshData data;
    int32_t partMode = -1;  // none built yet
    int32_t lowPolySteps = 0;
    // Element sizes 20, 4, 4, 24, 4, 20, 48, 4, 4; the first block holds the solid display's vertices.
    GpuBlock blocks[9];
};

}  // namespace te3d
