// The display-buffer sets of an export mesh: the geometry one detail part shows in the
// editor's view, the part mode and step count it was built for, and the GPU blocks the
// device layer fills from it. Part modes and the mesh's display operations are here too.
#pragma once

#include <cstdint>
#include <vector>

#include "t3d/MeshData.h"
#include "vulkan/scene/GpuBlock.h"

namespace te3d {

enum PartMode : int16_t { partNormal = 0, partPolyReduced = 1, partBoundingBox = 2, partHidden = 3 };

// Edge status of the host display copy.
inline constexpr int32_t kEdgeSharp = 0;
inline constexpr int32_t kEdgeSmooth = 2;

// The GPU blocks of one geometry part.
struct PartBuffers {
    PartBuffers();
    GpuBlock triangleIndices;  // into the set's vertex block
    GpuBlock edgeInstances;    // te3d::EdgeInstance, one per edge of the part
};

struct DisplayBufferSet {
    DisplayBufferSet();

    t3d::MeshData data;
    int32_t partMode = -1;  // none built yet
    int32_t lowPolySteps = 0;

    GpuBlock vertexBlock;  // te3d::StandardVertex, shared by the parts' triangles
    std::vector<PartBuffers> parts;
    std::vector<uint32_t> duplicateMap;  // the mesh vertex behind each vertex past the mesh's vertex count
    GpuBlock edgeIndexBlock;             // wire edges: vertex pairs in the four edge groups
    GpuBlock pointIndexBlock;            // unselected vertices from the front, selected from the back
    GpuBlock edgeQuadVertexBlock;        // te3d::EdgeQuadVertex, four per live edge
    GpuBlock edgeQuadIndexBlock;         // one triangle strip, quads joined by degenerate triangles
    GpuBlock edgeLineVertexBlock;        // te3d::EdgeLineVertex, two per live edge
    GpuBlock furtherBlocks[3];           // released with the edge buffers

    // Smooth unselected, smooth selected, hard unselected; hard selected follow them.
    uint32_t edgeGroupCounts[3] = {0, 0, 0};
    uint32_t selectedPointCount = 0;

    bool rebuildDisplay = false;
    bool rebuildEdges = false;
    bool rebuildPoints = false;
};

}  // namespace te3d
