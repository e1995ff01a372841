// The mesh's part of the floor picture's contour: its edges numbered as the instanced edge
// pass numbered them in the edge-id picture, and the ends of those the picture shows
// projected into its pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/GeomPart.h"
#include "t3d/Slot.h"

namespace te3d {

namespace {

// The pen of a part whose "Material" slot links no material, as the edge pass takes it.
constexpr int16_t kPenWithoutMaterial = 6;
// Ends closer than this in picture pixels are one point: the floor camera's narrow
// perspective leaves an edge seen end-on a few hundredths of a pixel long.
constexpr float kEndOnPixels = 0.5f;

int16_t PartPen(const Mesh& mesh, size_t part)
{
    if (part >= mesh.parts.size() || !mesh.parts[part]) return kPenWithoutMaterial;
    const t3d::SrcSlot* slot = mesh.parts[part]->FindSrcSlot("Material");
    const t3d::ItemX* linked = slot ? slot->LinkedItem(0) : nullptr;
    if (!t3d::Item::IsKind(Material::StaticClassInfo(), linked)) return kPenWithoutMaterial;
    return static_cast<const Material*>(linked)->pen;
}

// The instances the edge pass drew of a block: its bytes over its element size, never
// more than it claims.
uint32_t DrawnInstances(const GpuBlock& block)
{
    if (block.elementSize == 0) return 0;
    return std::min(block.byteSize / block.elementSize, block.usedCount);
}

tvect::V3<float> FloatPosition(const t3d::MeshData& data, uint32_t vertex)
{
    if (!data.positionMap || vertex >= data.positionMap->values.size()) return {};
    const tvect::V3<double>& p = data.positionMap->values[vertex];
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The picture pixel of a point; false for a point in the eye's plane.
bool ToPixel(const tvect::Transformf& transform, const float projection[3], const tvect::V3<float>& p,
             tvect::V2<float>& pixel)
{
    const tvect::V3<float> q = transform.Apply(p);
    const float k = q.z * projection[2];
    if (k == 0.0f) return false;
    pixel = {q.x / k + projection[0], projection[1] - q.y / k};
    return true;
}

}  // namespace

void Mesh::ProjectContourEdges(const DisplayBufferSet& set, const tvect::Transformf& transform,
                               const float projection[3], tegl::FloorContour& contour) const
{
    const std::vector<std::vector<uint32_t>> edges = PartEdgeLists(set.data, set.parts.size());
    for (size_t part = 0; part < set.parts.size(); ++part) {
        const uint32_t drawn = DrawnInstances(set.parts[part].edgeInstances);
        const int16_t pen = PartPen(*this, part);
        // Edge j of the part had the id nextId + 1 + j: id 0 names no edge.
        const auto first = static_cast<uint64_t>(std::max(contour.nextId, 0)) + 1;
        const size_t listed = std::min<size_t>(drawn, edges[part].size());
        for (size_t j = 0; j < listed; ++j) {
            const uint64_t id = first + j;
            if (id > contour.idToSegment.size()) break;  // later ids are not in the picture either
            const uint32_t k = contour.idToSegment[id - 1];
            if (k >= contour.pens.size() || 2 * size_t{k} + 1 >= contour.points.size()) continue;
            const t3d::MeshEdge& edge = set.data.edges[edges[part][j]];
            tvect::V2<float> from, to;
            if (!ToPixel(transform, projection, FloatPosition(set.data, edge.from), from) ||
                !ToPixel(transform, projection, FloatPosition(set.data, edge.to), to))
                continue;
            // An edge seen end-on, as a vertical edge from above, is no line of the plan.
            if (std::abs(to.x - from.x) < kEndOnPixels && std::abs(to.y - from.y) < kEndOnPixels) continue;
            contour.points[2 * size_t{k}] = from;
            contour.points[2 * size_t{k} + 1] = to;
            contour.pens[k] = pen;
        }
        contour.nextId = static_cast<int32_t>(std::min<uint64_t>(first - 1 + drawn, INT32_MAX));
    }
}

}  // namespace te3d
