// Reversing polygons and unifying the orientation of connected parts of a mesh.
#include "t3d/MeshData.h"

#include <algorithm>

namespace t3d {

// Turns polygons over and makes connected polygons agree in direction. UnifyOrientation floods
// each connected part from its lowest-numbered polygon, which keeps its direction, and records who
// disagrees with it; only afterwards does FlipPolygon reverse those. A flip also adjusts the
// cached normal and the corner maps, so the values stay with their vertices.
bool MeshData::FlipPolygon(uint32_t p)
{
    if (p >= polygons.size() || polygons[p].IsDeleted()) return false;
    MeshPolygon& polygon = polygons[p];
    // The unset mark sits in the normal itself and must not change sign.
    if (polygon.HasNormal()) polygon.normal = -polygon.normal;
    const uint32_t f = polygon.first;
    const uint32_t n = polygon.count;
    if (n == 0) return true;
    std::reverse(corners.begin() + f, corners.begin() + f + n);
    for (uint32_t i = f; i < f + n; ++i) corners[i] = -corners[i];
    for (const std::unique_ptr<Map>& map : cornerMaps) {
        // Corners +1, +2, +3 become -3, -2, -1, whose start vertices A, B, C now read A, C, B. The
        // first value therefore stays and the rest are reversed.
        map->ReverseRange(f + 1, f + n - 1);
        if (map->tag != kTagNormal) continue;
        auto& values = static_cast<Map_Normal*>(map.get())->values;
        for (uint32_t i = f; i < f + n && i < values.size(); ++i) values[i] = -values[i];
    }
    return true;
}

uint32_t MeshData::UnifyOrientation()
{
    const auto count = static_cast<uint32_t>(polygons.size());
    std::vector<int8_t> state(count, 0);
    std::vector<uint32_t> link(count, kInvalidIndex);  // the waiting stack, one link per polygon

    // Zero can mean "not found" because a corner reference is an edge index + 1 with a sign.
    const auto cornerOf = [this](uint32_t polygon, uint32_t edge) -> int32_t {
        const MeshPolygon& record = polygons[polygon];
        for (uint32_t i = 0; i < record.count; ++i) {
            if (CornerEdge(corners[record.first + i]) == edge) return corners[record.first + i];
        }
        return 0;
    };

    for (uint32_t i = 0; i < count; ++i) {
        if (state[i] != 0) continue;
        state[i] = 1;
        uint32_t top = i;
        while (top != kInvalidIndex) {
            const uint32_t p = top;
            top = link[p];
            MeshPolygon& polygon = polygons[p];
            if (!polygon.HasNormal()) ComputePolygonNormal(polygon);
            for (uint32_t c = 0; c < polygon.count; ++c) {
                const int32_t r = corners[polygon.first + c];
                const MeshEdge& edge = edges[CornerEdge(r)];
                if (edge.poly0 == edge.poly1) continue;
                uint32_t q;
                if (edge.poly0 == p)
                    q = edge.poly1;
                else if (edge.poly1 == p)
                    q = edge.poly0;
                else
                    continue;
                if (q >= count || state[q] != 0) continue;
                const int32_t rq = cornerOf(q, CornerEdge(r));
                if (rq == 0) continue;
                // Neighbours agree when they run along the shared edge in opposite directions. If
                // both hold +5, q gets the opposite state of p. Setting it here also keeps q from
                // being stacked twice.
                state[q] = static_cast<int8_t>((rq > 0) != (r > 0) ? state[p] : -state[p]);
                link[q] = top;
                top = q;
            }
        }
    }

    uint32_t flipped = 0;
    // Flipping waits until the flood is over, since that compares the original corner signs.
    for (uint32_t p = 0; p < count; ++p) {
        if (state[p] == -1 && FlipPolygon(p)) ++flipped;
    }
    return flipped;
}

}  // namespace t3d
