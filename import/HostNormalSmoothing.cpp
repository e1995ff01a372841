// The smoothing pass of host element import: corner normals averaged around a vertex
// across the edges the host marked smooth.
#include "import/HostElementImport.h"
#include "t3d/MeshData.h"
#include "t3d/MeshMaps.h"

namespace {

uint32_t CornerAtVertex(const t3d::MeshData& data, uint32_t polygon, uint32_t vertex)
{
    const t3d::MeshPolygon& record = data.polygons[polygon];
    for (uint32_t c = 0; c < record.count; ++c)
        if (data.CornerVertex(data.corners[record.first + c]) == vertex) return record.first + c;
    return t3d::kInvalidIndex;
}

uint32_t OtherPolygonOfEdge(const t3d::MeshData& data, uint32_t edge, uint32_t polygon)
{
    const t3d::MeshEdge& e = data.edges[edge];
    if (e.poly0 == e.poly1) return t3d::kInvalidIndex;
    if (e.poly0 == polygon) return e.poly1;
    if (e.poly1 == polygon) return e.poly0;
    return t3d::kInvalidIndex;
}

// Collects the corners at `vertex` of the polygons reached from `polygon` across smooth
// edges, starting with `edge`. The walk ends at a hard edge, an open edge, back at
// `stop`, or after as many steps as the vertex has edges (a fan that never closes).
void Walk(const t3d::MeshData& data, const std::vector<bool>& smooth, uint32_t polygon, uint32_t vertex, uint32_t edge,
          uint32_t stop, std::vector<uint32_t>& corners)
{
    const uint32_t limit = data.vertices[vertex].count;
    for (uint32_t step = 0; step < limit && edge < smooth.size() && smooth[edge]; ++step) {
        polygon = OtherPolygonOfEdge(data, edge, polygon);
        if (polygon == t3d::kInvalidIndex) return;
        edge = data.OtherEdgeAtVertex(polygon, vertex, edge);
        if (edge == t3d::kInvalidIndex || edge == stop) return;
        const uint32_t corner = CornerAtVertex(data, polygon, vertex);
        if (corner != t3d::kInvalidIndex) corners.push_back(corner);
    }
}

}  // namespace

void SmoothHostNormals(t3d::MeshData& data, const std::vector<bool>& smoothEdges)
{
    if (!data.normalMap) return;
    std::vector<tvect::V3<float>>& normals = data.normalMap->values;
    std::vector<uint32_t> corners;
    for (uint32_t p = 0; p < data.polygons.size(); ++p) {
        const t3d::MeshPolygon& polygon = data.polygons[p];
        if (polygon.IsDeleted()) continue;
        for (uint32_t k = 0; k < polygon.count; ++k) {
            const uint32_t corner = polygon.first + k;
            const int32_t reference = data.corners[corner];
            const uint32_t vertex = data.CornerVertex(reference);
            const uint32_t edge = t3d::CornerEdge(reference);
            corners.assign(1, corner);
            Walk(data, smoothEdges, p, vertex, edge, edge, corners);
            if (corners.size() < data.vertices[vertex].count) {
                const uint32_t previous =
                    t3d::CornerEdge(data.corners[polygon.first + (k + polygon.count - 1) % polygon.count]);
                if (previous < smoothEdges.size() && smoothEdges[previous])
                    Walk(data, smoothEdges, p, vertex, previous, previous, corners);
            }
            if (corners.size() < 2) continue;
            tvect::V3<float> sum;
            for (uint32_t c : corners) sum = sum + normals[c];
            sum.Normalize();
            for (uint32_t c : corners) normals[c] = sum;
        }
    }
}
