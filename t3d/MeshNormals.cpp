// Polygon normals (Newell's method, cached in the polygon records), edge angles and
// smooth per-corner normals bounded by a smoothing angle.
#include "t3d/MeshData.h"

#include <algorithm>
#include <numbers>

namespace t3d {

// Computes polygon normals on demand and blends them into one normal per corner. PolygonNormal
// fills the cache in a polygon record when it is empty, and EdgeAngle compares the cached normals
// on both sides of an edge. SmoothCornerNormal walks from polygon to polygon around a vertex,
// adding normals until an edge is sharper than the limit, and RebuildNormals stores the results in
// a fresh corner map. Code that moves vertices must unset the cached normals, or the old ones stay
// in use.
void MeshData::ComputePolygonNormal(MeshPolygon& polygon) const
{
    tvect::V3<float> n{0, 0, 0};
    if (polygon.count > 2 && positionMap != nullptr) {
        const auto& p = positionMap->values;
        const int32_t* c = corners.data() + polygon.first;
        tvect::V3<double> prev = p[CornerVertex(c[polygon.count - 1])];
        double sx = 0, sy = 0, sz = 0;
        for (uint32_t i = 0; i < polygon.count; ++i) {
            const tvect::V3<double>& cur = p[CornerVertex(c[i])];
            // For the unit square (0,0), (1,0), (1,1), (0,1) at z = 0 only sz is non-zero; it
            // reaches 2, twice the area, and the normal becomes (0, 0, 1).
            sx += (prev.y - cur.y) * (prev.z + cur.z);
            sy += (prev.z - cur.z) * (prev.x + cur.x);
            sz += (prev.x - cur.x) * (prev.y + cur.y);
            prev = cur;
        }
        n = {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)};
        n.Normalize();
    }
    polygon.normal = n;
}

tvect::V3<float> MeshData::PolygonNormal(MeshPolygon& polygon) const
{
    if (!polygon.HasNormal()) ComputePolygonNormal(polygon);
    return polygon.normal;
}

float MeshData::EdgeAngle(const MeshEdge& edge, float fallback)
{
    // A border edge has kInvalidIndex on one side, so it ends here too.
    if (edge.poly0 >= polygons.size() || edge.poly1 >= polygons.size()) return fallback;
    return PolygonNormal(polygons[edge.poly0]).AngleTo(PolygonNormal(polygons[edge.poly1]));
}

// The normals are summed unweighted, so a large polygon counts no more than a small one. At a cube
// corner with a limit of 1 radian both walks stop at once and the face normal remains; with a
// limit of 2 all three faces are blended.
tvect::V3<float> MeshData::SmoothCornerNormal(uint32_t a, uint32_t v, double limit)
{
    tvect::V3<float> n = PolygonNormal(polygons[a]);
    const VertexLinks& links = vertices[v];
    uint32_t d = kInvalidIndex;
    for (uint32_t i = 0; i < links.count && d == kInvalidIndex; ++i) {
        const MeshEdge& edge = edges[links.list[i]];
        if (edge.poly0 == a || edge.poly1 == a) d = links.list[i];
    }

    const auto across = [this](uint32_t e, uint32_t current) {
        const MeshEdge& edge = edges[e];
        if (edge.poly0 == edge.poly1) return kInvalidIndex;
        if (edge.poly0 == current) return edge.poly1;
        if (edge.poly1 == current) return edge.poly0;
        return kInvalidIndex;
    };
    // Walks the fan from `a` across `start`; true when it came round to `a`. A walk
    // visits each (polygon, edge) state at most once on any sound fan, so the step bound
    // only stops the endless cycles that damaged topology can hold.
    const auto walk = [&](uint32_t start) {
        const uint64_t bound = 2 * static_cast<uint64_t>(links.count) + 2;
        uint32_t current = a;
        uint32_t e = start;
        for (uint64_t step = 0; step < bound; ++step) {
            const uint32_t q = across(e, current);
            if (q >= polygons.size()) return false;
            // Polygon a is already in the sum, so it is not added again.
            if (q == a) return true;
            if (static_cast<double>(EdgeAngle(edges[e], std::numbers::pi_v<float> / 2)) > limit) return false;
            n = n + PolygonNormal(polygons[q]);
            const uint32_t next = OtherEdgeAtVertex(q, v, e);
            if (next == kInvalidIndex) return false;
            current = q;
            e = next;
        }
        return false;
    };

    const bool closed = d != kInvalidIndex && walk(d);
    // An open fan, or one cut by a sharp edge, has polygons on the other side of a as well. After
    // a closed walk this second one would count them twice.
    if (!closed) {
        const uint32_t e = OtherEdgeAtVertex(a, v, d);
        if (e != kInvalidIndex && edges[e].poly0 != edges[e].poly1) walk(e);
    }
    n.Normalize();
    return n;
}

void MeshData::RebuildNormals(double limit)
{
    if (normalMap != nullptr) {
        // The lists own their maps, so erasing the entry destroys the old map and normalMap must
        // not keep pointing at it.
        for (MapList* list : MapLists()) {
            const auto it = std::find_if(list->begin(), list->end(),
                                         [&](const std::unique_ptr<Map>& map) { return map.get() == normalMap; });
            if (it != list->end()) {
                list->erase(it);
                break;
            }
        }
        normalMap = nullptr;
    }
    auto* map = AddMap<Map_Normal>(MapDomain::Corner);
    normalMap = map;
    map->AddItems(corners.size());
    // Slots that belong to no live polygon keep this mark.
    for (tvect::V3<float>& value : map->values) value.x = MeshPolygon::kUnset;

    for (uint32_t p = 0; p < polygons.size(); ++p) {
        if (polygons[p].IsDeleted()) continue;
        const uint32_t first = polygons[p].first;
        const uint32_t count = polygons[p].count;
        for (uint32_t j = 0; j < count; ++j) {
            if (map->values[first + j].x == MeshPolygon::kUnset)
                map->values[first + j] = SmoothCornerNormal(p, CornerVertex(corners[first + j]), limit);
        }
    }
}

}  // namespace t3d
