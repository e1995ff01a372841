// Deriving a mesh's display geometry per detail part: orientation, normals, reduction,
// triangulation, subdivision or the bounding box, and the sharp/smooth status of the
// host display copy's edges.
#include "libpart/te3d/MeshDisplayBuffers.h"

#include <cmath>

#include "libpart/te3d/Mesh.h"
#include "t3d/MeshSubdivide.h"
#include "vulkan/scene/GpuVertices.h"

namespace te3d {

namespace {

// Derives the geometry shown for a detail part and classifies its edges. The mode and step count
// of a part select one of two buffer sets, and RebuildDisplayBuffers turns the mesh data into that
// set's geometry or into the host display copy. The steps run in a fixed order, since each works
// on the result of the one before. Edge statuses come from comparing the corner normals on both
// sides, so the normals must be final before the edges are judged.
constexpr double kReducedSmoothAngle = 1.0471975511965976;  // pi/3
constexpr unsigned kReduceMinimumPolygons = 12;
constexpr float kNormalTolerance = 0.0001f;

}  // namespace

// The element sizes are set up front because index capacity is worked out as byteSize divided by
// elementSize.
PartBuffers::PartBuffers()
{
    triangleIndices.elementSize = sizeof(uint32_t);
    edgeInstances.elementSize = sizeof(EdgeInstance);
}

DisplayBufferSet::DisplayBufferSet()
{
    vertexBlock.elementSize = sizeof(StandardVertex);
    edgeIndexBlock.elementSize = sizeof(uint32_t);
    pointIndexBlock.elementSize = sizeof(uint32_t);
    edgeQuadVertexBlock.elementSize = sizeof(EdgeQuadVertex);
    edgeQuadIndexBlock.elementSize = sizeof(uint32_t);
    edgeLineVertexBlock.elementSize = sizeof(EdgeLineVertex);
    for (GpuBlock& block : furtherBlocks) block.elementSize = sizeof(uint32_t);
}

int16_t Mesh::PartMode(int part) const
{
    static constexpr int16_t defaults[3] = {partNormal, partPolyReduced, partBoundingBox};
    // A part outside 0 to 2 is treated as part 0.
    if (part < 0 || part > 2) part = 0;
    return static_cast<size_t>(part) < displayMode.size() ? displayMode[part] : defaults[part];
}

int32_t Mesh::PartSteps(int part) const
{
    if (part < 0 || part > 2) part = 0;
    return static_cast<size_t>(part) < lowPolySteps.size() ? lowPolySteps[part] : 2;
}

DisplayBufferSet* Mesh::GetDisplayBufferSet(int part)
{
    const int16_t mode = PartMode(part);
    const int32_t steps = PartSteps(part);
    if (mode == partHidden) return nullptr;
    // With the default modes 0, 1, 2 part 1 differs from part 0 and gets set 1; with modes 1, 1, 2
    // and equal steps it shares set 0.
    DisplayBufferSet& set = (mode == PartMode(0) && steps == PartSteps(0)) ? displaySets[0] : displaySets[1];
    // Parts 1 and 2 can both land in set 1, so the request is recorded here. The geometry is not
    // rebuilt by this call.
    set.partMode = mode;
    set.lowPolySteps = steps;
    return &set;
}

void Mesh::RebuildDisplayBuffers(t3d::MeshData& target, int32_t mode, int32_t steps)
{
    if (mode == partNormal || mode == partPolyReduced) {
        // Assigning is skipped when the mesh data is its own target; the steps below then change
        // it in place.
        if (&target != &data) target.Assign(data);
        // Unifying comes before flipping, so the flip turns a consistent orientation as a whole.
        if (alignPolys) target.UnifyOrientation();
        if (flipPolys) {
            for (uint32_t p = 0; p < target.polygons.size(); ++p) target.FlipPolygon(p);
        }
        if (mode == partPolyReduced) {
            // A damaged negative step count reduces nothing rather than billions of times.
            target.Reduce(steps > 0 ? static_cast<unsigned>(steps) : 0u, kReduceMinimumPolygons);
            target.RebuildNormals(recalcNormals ? smoothAngle : kReducedSmoothAngle);
        } else if (recalcNormals) {
            target.RebuildNormals(smoothAngle);
        }
        // Value 0 triangulates by the planarity limit, 1 triangulates everything, and any other
        // value leaves the polygons as they are.
        if (triangulation == 0)
            target.Triangulate(false, planarityLimit / 100.0);
        else if (triangulation == 1)
            target.Triangulate(true, 0.0);
        // Subdivision makes new geometry, so the normals are built again after it.
        if (subdivPolys) {
            t3d::SubdivideMesh(target, subdivLevel);
            target.RebuildNormals(smoothAngle);
        }
        target.Compact(false);
        BuildEdgeStatusList(edgeStatus, hostDisplayCopy);
    } else if (mode == partBoundingBox) {
        t3d::Box box;
        // The bounds are read from the mesh data before the target is cleared, since both may be
        // the same object. An empty box leaves the target unchanged.
        data.GetBounds(box);
        if (!box.IsEmpty()) {
            target.Clear();
            target.AddBox(box.min, box.max, 0);
            target.RebuildNormals(smoothAngle);
        }
    }
}

void Mesh::RebuildForHostDetailLevel(int part)
{
    const int16_t mode = PartMode(part);
    // A hidden part changes neither the copy nor its statuses.
    RebuildDisplayBuffers(hostDisplayCopy, mode, PartSteps(part));
    // The box rebuild keeps the statuses of the geometry before it; the box's edges need their own.
    if (mode == partBoundingBox) BuildEdgeStatusList(edgeStatus, hostDisplayCopy);
}

void Mesh::BuildEdgeStatusList(std::vector<int32_t>& list, t3d::MeshData& mesh) const
{
    list.resize(mesh.edges.size(), 0);
    for (uint32_t e = 0; e < mesh.edges.size(); ++e) list[e] = EdgeIsSharp(mesh, e) ? kEdgeSharp : kEdgeSmooth;
}

bool Mesh::EdgeIsSharp(t3d::MeshData& mesh, uint32_t edge)
{
    const t3d::MeshEdge& e = mesh.edges[edge];
    // An edge lacking a polygon on either side is an outline and counts as sharp.
    if (e.poly1 >= mesh.polygons.size() || e.poly0 >= mesh.polygons.size()) return true;
    for (const uint32_t vertex : {e.from, e.to}) {
        const tvect::V3<float> a = CornerNormal(mesh, e.poly0, vertex);
        const tvect::V3<float> b = CornerNormal(mesh, e.poly1, vertex);
        // Normals (0, 0, 1) and (0, 0.7, 0.7) differ by 0.7 in y, so the edge is sharp. Written as
        // a negated test, a NaN component also counts as sharp; both ends must match for a smooth
        // edge.
        if (!(std::fabs(a.x - b.x) <= kNormalTolerance && std::fabs(a.y - b.y) <= kNormalTolerance &&
              std::fabs(a.z - b.z) <= kNormalTolerance))
            return true;
    }
    return false;
}

tvect::V3<double> Mesh::PolygonCenter(const t3d::MeshData& mesh, uint32_t polygon)
{
    const t3d::MeshPolygon& p = mesh.polygons[polygon];
    tvect::V3<double> sum;
    // Returns the untouched sum for a polygon without corners, before the division by count.
    if (p.count == 0 || mesh.positionMap == nullptr) return sum;
    for (uint32_t j = 0; j < p.count; ++j)
        sum = sum + mesh.positionMap->values[mesh.CornerVertex(mesh.corners[p.first + j])];
    return sum * (1.0 / p.count);
}

tvect::V3<float> Mesh::CornerNormal(t3d::MeshData& mesh, uint32_t polygon, uint32_t vertex)
{
    t3d::MeshPolygon& p = mesh.polygons[polygon];
    if (mesh.normalMap != nullptr) {
        for (uint32_t j = 0; j < p.count; ++j) {
            const uint32_t corner = p.first + j;
            // Normals are stored per corner, so the vertex is first matched to its corner in this
            // polygon.
            if (mesh.CornerVertex(mesh.corners[corner]) == vertex && corner < mesh.normalMap->values.size())
                return mesh.normalMap->values[corner];
        }
    }
    // Falls back to the flat polygon normal, computed and cached on first need, which is why the
    // mesh is not const.
    if (!p.HasNormal()) mesh.ComputePolygonNormal(p);
    return p.normal;
}

}  // namespace te3d
