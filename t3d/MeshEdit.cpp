// Emptying, copying and deleting by marking, with the cascades to neighbouring elements.
#include "t3d/MeshData.h"

namespace t3d {

void MeshData::Clear()
{
    vertices.clear();  // frees every edge list of its own
    sharedLinkBlocks.clear();
    edges.clear();
    polygons.clear();
    corners.clear();
    vertexCount = edgeCount = polygonCount = triangleCount = cornerCount = 0;
    for (MapList* list : MapLists()) list->clear();
    positionMap = nullptr;
    uvMap = nullptr;
    normalMap = nullptr;
    needsCompaction = false;
    bounds.Clear();
}

void MeshData::Assign(const MeshData& other)
{
    if (&other == this) return;
    // Everything is assigned over what this mesh held rather than cleared first: the
    // tables keep their storage, a vertex whose edge count is unchanged keeps its block and
    // a map of the same kind at the same place in its list keeps its storage. The copy is
    // as independent as a fresh one.
    bounds = other.bounds;
    vertexCount = other.vertexCount;
    edgeCount = other.edgeCount;
    polygonCount = other.polygonCount;
    triangleCount = other.triangleCount;
    cornerCount = other.cornerCount;
    needsCompaction = other.needsCompaction;
    vertices = other.vertices;
    edges = other.edges;
    polygons = other.polygons;
    corners = other.corners;

    const auto source = other.MapLists();
    const auto target = MapLists();
    for (size_t l = 0; l < source.size(); ++l) {
        MapList old = std::move(*target[l]);
        target[l]->clear();
        for (size_t i = 0; i < source[l]->size(); ++i) {
            const Map& map = *(*source[l])[i];
            std::unique_ptr<Map> copy =
                i < old.size() && old[i]->tag == map.tag ? std::move(old[i]) : Map::CreateByTag(map.tag);
            if (copy == nullptr) continue;
            copy->guid = map.guid;
            copy->AssignValues(map);
            target[l]->push_back(std::move(copy));
        }
    }
    positionMap = other.positionMap ? dynamic_cast<Map_Pos*>(FindMapByGuid(other.positionMap->guid)) : nullptr;
    uvMap = other.uvMap ? dynamic_cast<Map_UV_i*>(FindMapByGuid(other.uvMap->guid)) : nullptr;
    normalMap = other.normalMap ? dynamic_cast<Map_Normal*>(FindMapByGuid(other.normalMap->guid)) : nullptr;
}

void MeshData::MarkEdgeDeleted(uint32_t e)
{
    edges[e].flags |= kDeletedFlag;
    --edgeCount;
    needsCompaction = true;
}

void MeshData::MarkVertexDeleted(uint32_t v)
{
    vertices[v].flags |= kDeletedFlag;
    --vertexCount;
    needsCompaction = true;
}

bool MeshData::DeleteEdge(uint32_t e, bool bareEdges, bool bareVertices)
{
    if (e >= edges.size() || edges[e].IsDeleted()) return false;
    MarkEdgeDeleted(e);
    if (edges[e].poly0 != kInvalidIndex) DeletePolygon(edges[e].poly0, bareEdges, bareVertices);
    if (edges[e].poly1 != kInvalidIndex) DeletePolygon(edges[e].poly1, bareEdges, bareVertices);
    for (uint32_t v : {edges[e].from, edges[e].to}) {
        if (v >= vertices.size()) continue;
        vertices[v].Remove(e);
        if (bareVertices && vertices[v].count == 0) DeleteVertex(v, bareEdges, bareVertices);
    }
    return true;
}

bool MeshData::DeletePolygon(uint32_t p, bool bareEdges, bool bareVertices)
{
    if (p >= polygons.size() || polygons[p].IsDeleted()) return false;
    MeshPolygon& polygon = polygons[p];
    polygon.flags |= kDeletedFlag;
    --polygonCount;
    cornerCount -= polygon.count;
    triangleCount -= polygon.count - 2;
    needsCompaction = true;

    const uint32_t first = polygon.first;
    const uint32_t count = polygon.count;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t e = CornerEdge(corners[first + i]);
        if (e >= edges.size()) continue;
        MeshEdge& edge = edges[e];
        if (edge.IsDeleted()) continue;
        if (edge.poly1 == p) edge.poly1 = kInvalidIndex;
        if (edge.poly0 == p) {
            edge.poly0 = edge.poly1;
            edge.poly1 = kInvalidIndex;
        }
        if (bareEdges && edge.poly0 == kInvalidIndex) DeleteEdge(e, bareEdges, bareVertices);
    }
    return true;
}

bool MeshData::DeleteVertex(uint32_t v, bool bareEdges, bool bareVertices)
{
    if (v >= vertices.size() || vertices[v].IsDeleted()) return false;
    MarkVertexDeleted(v);
    // Each deletion takes its edge off this list; an entry already gone is passed over.
    for (uint32_t i = vertices[v].count; i-- > 0;) {
        if (i < vertices[v].count) DeleteEdge(vertices[v].list[i], bareEdges, bareVertices);
    }
    return true;
}

uint32_t MeshData::MarkIsolatedVertices()
{
    uint32_t deleted = 0;
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        if (!vertices[v].IsDeleted() && vertices[v].count == 0) {
            MarkVertexDeleted(v);
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace t3d
