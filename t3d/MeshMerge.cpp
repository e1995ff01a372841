// Merging vertices: the vanishing vertex's edges move to the kept vertex, and the edges
// between the two collapse out of their polygons.
#include "t3d/MeshData.h"

namespace t3d {

// Folds vertex g into vertex k and repairs the topology around the pair. Edges of g are relinked
// to k, while those joining the two wait in collapsedEdges until g is gone. They are then taken
// out of their polygons: a triangle disappears and its two other edges become one, a larger
// polygon loses one corner. Out-of-range, equal or deleted indices are refused before anything
// changes.
bool MeshData::MergeVertex(uint32_t k, uint32_t g, bool average)
{
    if (k >= vertices.size() || g >= vertices.size() || k == g || vertices[k].IsDeleted() || vertices[g].IsDeleted())
        return false;
    if (average) {
        const std::vector<uint32_t> pair = {k, g};
        for (const std::unique_ptr<Map>& map : vertexMaps) map->AverageValues(pair);
    }

    collapsedEdges.clear();
    VertexLinks& vanishing = vertices[g];
    for (uint32_t i = 0; i < vanishing.count; ++i) {
        const uint32_t e = vanishing.list[i];
        MeshEdge& edge = edges[e];
        const uint32_t other = edge.from == g ? edge.to : edge.from;
        if (other == k) {
            collapsedEdges.push_back(e);
            continue;
        }
        if (edge.from == g)
            edge.from = k;
        else
            edge.to = k;
        vertices[k].Append(e);
    }
    vanishing.Free();
    DeleteVertex(g, true, true);

    // The scratch list is a member; take it so that nested calls cannot disturb it.
    std::vector<uint32_t> collapsed;
    collapsed.swap(collapsedEdges);
    for (uint32_t e : collapsed) {
        if (edges[e].IsDeleted()) continue;
        if (edges[e].poly0 == kInvalidIndex) {
            DeleteEdge(e, true, true);
            continue;
        }
        // poly1 goes first because detaching it leaves poly0 in place; detaching poly0 first would
        // move poly1 down, and the other side would be missed.
        if (edges[e].poly1 != kInvalidIndex) RemoveCollapsedEdge(edges[e].poly1, e, k, average, true, true);
        if (edges[e].poly0 != kInvalidIndex) RemoveCollapsedEdge(edges[e].poly0, e, k, average, true, true);
    }
    collapsed.clear();
    collapsedEdges.swap(collapsed);
    return true;
}

void MeshData::MergeVertexList(std::vector<uint32_t> list)
{
    // A repeated entry is passed over: in {5, 7, 7} the second 7 is already deleted, so
    // MergeVertex refuses it.
    if (list.size() >= 2) {
        for (size_t i = 1; i < list.size(); ++i) MergeVertex(list[0], list[i], true);
    }
}

void MeshData::DetachFromEdge(uint32_t e, uint32_t p)
{
    MeshEdge& edge = edges[e];
    // Keeps poly0 filled before poly1, as the tests for a bare edge expect: {4, 9} without 4
    // becomes {9, none}. p must be one of the two.
    if (edge.poly1 != p) edge.poly0 = edge.poly1;
    edge.poly1 = kInvalidIndex;
}

bool MeshData::RemoveCollapsedEdge(uint32_t p, uint32_t e, uint32_t k, bool average, bool bareEdges, bool bareVertices)
{
    if (p >= polygons.size() || e >= edges.size() || polygons[p].IsDeleted() || edges[e].IsDeleted()) return false;
    DetachFromEdge(e, p);
    if (bareEdges && edges[e].poly0 == kInvalidIndex) DeleteEdge(e, bareEdges, bareVertices);

    const uint32_t first = polygons[p].first;
    const uint32_t count = polygons[p].count;
    if (count == 3) {
        uint32_t other[2];
        uint32_t found = 0;
        for (uint32_t i = 0; i < 3 && found < 2; ++i) {
            const uint32_t x = CornerEdge(corners[first + i]);
            if (x != e) other[found++] = x;
        }
        DeletePolygon(p, bareEdges, bareVertices);
        if (found < 2) return true;
        const uint32_t a = other[0];
        const uint32_t b = other[1];
        if (a == b || edges[a].poly0 == kInvalidIndex || edges[b].poly0 == kInvalidIndex) return true;
        const uint32_t q = edges[b].poly0;
        edges[a].poly1 = q;
        edges[b].poly0 = kInvalidIndex;
        if (q < polygons.size()) {
            const MeshPolygon& neighbour = polygons[q];
            const bool sameDirection = edges[a].from == edges[b].from;
            for (uint32_t i = 0; i < neighbour.count; ++i) {
                int32_t& r = corners[neighbour.first + i];
                if (CornerEdge(r) != b) continue;
                const auto ra = static_cast<int32_t>(a + 1);
                // A corner holds edge index + 1, its sign giving the direction of travel. With a =
                // 6, b = 9 and r = -10, the corner becomes -7 if both edges start at the same
                // vertex, otherwise +7.
                r = (r > 0) == sameDirection ? ra : -ra;
                break;
            }
        }
        DeleteEdge(b, bareEdges, bareVertices);
        return true;
    }

    uint32_t i = 0;
    while (i < count && CornerEdge(corners[first + i]) != e) ++i;
    if (i == count) return true;
    const uint32_t next = i + 1 < count ? i + 1 : 0;
    // Must be read before the shift below overwrites corner i.
    const bool cornerIsKept = CornerVertex(corners[first + i]) == k;
    for (uint32_t j = i; j + 1 < count; ++j) corners[first + j] = corners[first + j + 1];

    const uint32_t kc = first + (cornerIsKept ? i : next);
    const uint32_t gc = first + (cornerIsKept ? next : i);
    if (average) {
        const std::vector<uint32_t> pair = {kc, gc};
        for (const std::unique_ptr<Map>& map : cornerMaps) map->AverageValues(pair);
    }
    for (const std::unique_ptr<Map>& map : cornerMaps) {
        // With five corners and e at corner 4 starting at k, the vanishing corner is 0: value 4 is
        // copied into slot 0 and the last slot drops out. Otherwise the values above gc close the
        // gap.
        if (gc == first && i == count - 1)
            map->CopyValue(kc, first);
        else
            map->MoveDown(gc, 1, first + count - 1 - gc);
    }
    --polygons[p].count;
    --cornerCount;
    // A polygon of n corners makes n - 2 triangles, so one corner less is one triangle less.
    --triangleCount;
    needsCompaction = true;
    return true;
}

}  // namespace t3d
