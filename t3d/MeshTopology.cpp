// Adjacency rebuilding and small navigation helpers over the mesh tables.
#include "t3d/MeshData.h"

#include "foundation/Assert.h"

namespace t3d {

void MeshData::RebuildAdjacency()
{
    // Every list is laid out anew, so no list is left in a former block.
    for (VertexLinks& v : vertices) v.Free();
    sharedLinkBlocks.clear();
    std::vector<uint32_t> degree(vertices.size(), 0);
    for (const MeshEdge& edge : edges) {
        if (edge.from < degree.size()) ++degree[edge.from];
        if (edge.to < degree.size()) ++degree[edge.to];
    }
    LinkEdgesInOneBlock(0, degree);
    for (uint32_t p = 0; p < polygons.size(); ++p) {
        const MeshPolygon& polygon = polygons[p];
        for (uint32_t i = 0; i < polygon.count; ++i) {
            MeshEdge& edge = edges[CornerEdge(corners[polygon.first + i])];
            if (edge.poly0 == kInvalidIndex)
                edge.poly0 = p;
            else
                edge.poly1 = p;
        }
    }
}

tvect::V3<double> MeshData::CornerEdgeVector(const MeshPolygon& polygon, uint32_t corner) const
{
    TSL_ASSERT(corner < polygon.count && positionMap != nullptr, "a corner beyond its polygon, or no positions");
    const int32_t r = corners[polygon.first + corner];
    const MeshEdge& edge = edges[CornerEdge(r)];
    const auto& p = positionMap->values;
    const tvect::V3<double> d = p[edge.to] - p[edge.from];
    return r > 0 ? d : -d;
}

std::vector<uint32_t> MeshData::EdgesOfPolygonAtVertex(uint32_t polygon, uint32_t vertex) const
{
    TSL_ASSERT(vertex < vertices.size(), "a vertex beyond the vertex table");
    std::vector<uint32_t> found;
    const VertexLinks& links = vertices[vertex];
    for (uint32_t i = 0; i < links.count; ++i) {
        const MeshEdge& edge = edges[links.list[i]];
        if (edge.poly0 == polygon || edge.poly1 == polygon) found.push_back(links.list[i]);
    }
    return found;
}

uint32_t MeshData::OtherEdgeAtVertex(uint32_t polygon, uint32_t vertex, uint32_t edge) const
{
    // The same answer as the first of EdgesOfPolygonAtVertex that is not `edge`, without
    // building the list: this sits in the normal walks.
    TSL_ASSERT(vertex < vertices.size(), "a vertex beyond the vertex table");
    const VertexLinks& links = vertices[vertex];
    for (uint32_t i = 0; i < links.count; ++i) {
        const uint32_t e = links.list[i];
        if (e != edge && (edges[e].poly0 == polygon || edges[e].poly1 == polygon)) return e;
    }
    return kInvalidIndex;
}

}  // namespace t3d
