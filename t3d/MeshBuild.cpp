// Building mesh data: vertices, polygons with shared edges, boxes.
#include "t3d/MeshData.h"

namespace t3d {

// Grows the mesh one element at a time, with a map entry added for each new vertex, edge, polygon
// and corner so that maps and tables stay in step. AddPolygon checks its whole vertex list first,
// then asks FindOrAddEdge for each corner, which shares an existing edge or makes one. AddBox
// builds on both. Vertices need a position map first, and without one AddVertex returns false and
// changes nothing.
bool MeshData::AddVertex(const tvect::V3<double>& position)
{
    if (positionMap == nullptr) return false;
    vertices.emplace_back();
    ++vertexCount;
    for (const std::unique_ptr<Map>& map : vertexMaps) map->AddItem();
    positionMap->values.back() = position;
    return true;
}

// Returns the edge index plus one, negative when the corner runs against the edge; the added one
// lets edge 0 carry a sign. For edge 4 from vertex 2 to 7, corner (2, 7) gives 5 and (7, 2) gives
// -5. Searching a's list is enough, because a new edge is appended to the lists of both ends.
int32_t MeshData::FindOrAddEdge(uint32_t polygon, uint32_t a, uint32_t b)
{
    const VertexLinks& links = vertices[a];
    for (uint32_t i = 0; i < links.count; ++i) {
        const uint32_t e = links.list[i];
        MeshEdge& edge = edges[e];
        const bool against = edge.from == b;
        if (!against && edge.to != b) continue;
        if (edge.poly0 == kInvalidIndex)
            edge.poly0 = polygon;
        else if (edge.poly1 == kInvalidIndex)
            edge.poly1 = polygon;
        else
            break;  // both sides taken: later edges of the list are not considered
        const auto r = static_cast<int32_t>(e + 1);
        return against ? -r : r;
    }
    const auto e = static_cast<uint32_t>(edges.size());
    edges.push_back({a, b, polygon, kInvalidIndex, 0});
    ++edgeCount;
    for (const std::unique_ptr<Map>& map : edgeMaps) map->AddItem();
    vertices[a].Append(e);
    vertices[b].Append(e);
    return static_cast<int32_t>(e + 1);
}

// Each vertex must differ from the next two, counted around the end, so {5, 6, 5, 7} is refused
// while a repeat three places apart can pass. A list of two fails in the last line, where v[n - 2]
// and v[0] are the same element, so n - 2 triangles is at least one.
bool PolygonShapeAccepted(std::span<const uint32_t> v)
{
    const size_t n = v.size();
    if (n < 2 || n > 0x7FFFFFFFu) return false;
    for (size_t i = 0; i + 2 < n; ++i) {
        if (v[i] == v[i + 1] || v[i] == v[i + 2]) return false;
    }
    return v[n - 2] != v[n - 1] && v[n - 2] != v[0] && v[0] != v[n - 1] && v[n - 1] != v[1];
}

bool MeshData::AcceptsPolygon(std::span<const uint32_t> v) const
{
    if (!PolygonShapeAccepted(v)) return false;
    for (uint32_t vertex : v) {
        if (vertex >= vertices.size() || vertices[vertex].IsDeleted()) return false;
    }
    return true;
}

uint32_t MeshData::AddPolygon(std::span<const uint32_t> v)
{
    if (!AcceptsPolygon(v)) return kInvalidIndex;
    const size_t n = v.size();
    const auto p = static_cast<uint32_t>(polygons.size());
    const auto first = static_cast<uint32_t>(corners.size());
    // The edges record p before the polygon itself is added, so nothing may be appended to the
    // polygons in between.
    for (size_t i = 0; i < n; ++i) corners.push_back(FindOrAddEdge(p, v[i], v[(i + 1) % n]));

    MeshPolygon record;
    record.first = first;
    record.count = static_cast<uint32_t>(n);
    polygons.push_back(record);
    ++polygonCount;
    triangleCount += static_cast<uint32_t>(n - 2);
    cornerCount += static_cast<uint32_t>(n);
    for (const std::unique_ptr<Map>& map : polygonMaps) map->AddItem();
    for (const std::unique_ptr<Map>& map : cornerMaps) map->AddItems(n);
    return p;
}

void MeshData::ReservePolygons(size_t n)
{
    ReserveMore(polygons, n);
    for (const std::unique_ptr<Map>& map : polygonMaps) map->Reserve(n);
}

void MeshData::AddBox(const tvect::V3<double>& a, const tvect::V3<double>& b, int16_t group)
{
    if (positionMap == nullptr) {
        positionMap = AddMap<Map_Pos>(MapDomain::Vertex);
        positionMap->AddItems(vertices.size());
    }
    ReserveMore(vertices, 8);
    for (const std::unique_ptr<Map>& map : vertexMaps) map->Reserve(8);

    const auto h = static_cast<uint32_t>(vertices.size());
    AddVertex({a.x, a.y, a.z});
    AddVertex({b.x, a.y, a.z});
    AddVertex({b.x, a.y, b.z});
    AddVertex({a.x, a.y, b.z});
    AddVertex({a.x, b.y, a.z});
    AddVertex({b.x, b.y, a.z});
    AddVertex({b.x, b.y, b.z});
    AddVertex({a.x, b.y, b.z});

    // Corners 0 to 3 lie at a.y and 4 to 7 at b.y. Every edge is run once each way by two faces,
    // so the 24 corners share 12 edges: the first face runs (3, 0) and the second (0, 3), which
    // gets a negative reference.
    static constexpr uint32_t kFaces[6][4] = {{1, 2, 3, 0}, {3, 7, 4, 0}, {4, 5, 1, 0},
                                              {7, 6, 5, 4}, {3, 2, 6, 7}, {2, 1, 5, 6}};
    const size_t q = polygons.size();
    ReservePolygons(6);
    for (const auto& face : kFaces) {
        const uint32_t list[4] = {h + face[0], h + face[1], h + face[2], h + face[3]};
        AddPolygon(list);
    }
    for (size_t i = q; i < polygons.size(); ++i) polygons[i].group = group;
}

}  // namespace t3d
