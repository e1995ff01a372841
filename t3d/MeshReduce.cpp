// Reduction: passes of edge collapses that make a coarser mesh, each pass choosing
// short edges whose ends lie on flat or straight runs and that share no vertex.
#include "t3d/MeshData.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace t3d {

namespace {

// Coarsens the mesh in passes, each of which measures all live edges, marks edges to collapse and
// merges their ends. The limits for length and angle are derived anew from the averages of the
// current mesh. Marking blocks the edges around a chosen one, so that chosen edges share no
// vertex. Merging shifts positions and removes elements, so a pass ends by dropping the cached
// normals and compacting the tables.
constexpr uint8_t kFree = 0;
constexpr uint8_t kChosen = 1;
constexpr uint8_t kBlocked = 255;

}  // namespace

// The polygon count is tested only before a pass, so the last pass can take the mesh below
// minimum.
void MeshData::Reduce(unsigned passes, unsigned minimum)
{
    if (passes == 0 || positionMap == nullptr) return;
    const auto& p = positionMap->values;

    // The largest angle at end w of edge e between e and any other edge at w.
    const auto largestAngle = [&](uint32_t e, uint32_t w) {
        const uint32_t o = edges[e].from == w ? edges[e].to : edges[e].from;
        const tvect::V3<double> toOther = p[o] - p[w];
        // An end with no other edge keeps this value, which lies below any angleLimit the averages
        // can give, so it never counts as straight.
        double largest = -999;
        const VertexLinks& links = vertices[w];
        for (uint32_t i = 0; i < links.count; ++i) {
            const uint32_t x = links.list[i];
            if (x == e) continue;
            double candidate = 0;
            const MeshEdge& other = edges[x];
            // An angle near pi means that the other edge carries on in line with e.
            const uint32_t y = other.from == w ? other.to : (other.to == w ? other.from : kInvalidIndex);
            if (y != kInvalidIndex) candidate = toOther.AngleTo(p[y] - p[w]);
            if (candidate > largest) largest = candidate;
        }
        return largest;
    };
    const auto length = [&](const MeshEdge& edge) { return (p[edge.to] - p[edge.from]).Length(); };

    std::vector<uint8_t> marks;
    for (unsigned pass = 0; pass < passes && polygonCount >= minimum; ++pass) {
        double sumLength = 0;
        double sumAngles = 0;
        double shortest =
            bounds.IsEmpty() ? std::numeric_limits<double>::infinity() : (bounds.max - bounds.min).Length();
        for (uint32_t e = 0; e < edges.size(); ++e) {
            if (edges[e].IsDeleted()) continue;
            const double l = length(edges[e]);
            sumLength += l;
            sumAngles += largestAngle(e, edges[e].from) + largestAngle(e, edges[e].to);
            if (l < shortest) shortest = l;
        }
        const double average = sumLength / edgeCount;
        const double averageAngle = sumAngles / (2.0 * edgeCount);
        // With a shortest edge of 1 and an average of 2.1 the limit is 1 + 1.1 / 1.1 = 2.
        const double lengthLimit = shortest + (average - shortest) / 1.1;
        // An average angle of 2 radians gives about 0.0057 + 1 = 1.0057.
        const double angleLimit = (std::numbers::pi - averageAngle) / 200 + averageAngle * 0.5;

        marks.assign(edges.size(), kFree);
        bool chosen = false;
        for (uint32_t e = 0; e < edges.size(); ++e) {
            const MeshEdge& edge = edges[e];
            if (edge.IsDeleted() || marks[e] != kFree) continue;
            if (length(edge) <= lengthLimit && largestAngle(e, edge.from) > angleLimit &&
                largestAngle(e, edge.to) > angleLimit) {
                for (uint32_t v : {edge.from, edge.to}) {
                    for (uint32_t i = 0; i < vertices[v].count; ++i) marks[vertices[v].list[i]] = kBlocked;
                }
                // Comes after the blocking, which covers e itself because e is in the lists of
                // both its ends.
                marks[e] = kChosen;
                chosen = true;
            }
        }

        for (uint32_t e = 0; e < edges.size(); ++e) {
            // An earlier merge in this pass may have removed the edge.
            if (marks[e] != kChosen || edges[e].IsDeleted()) continue;
            // When all edges are equally long the length limit equals the average, and this strict
            // test leaves them to the angle tests below.
            if (average > length(edges[e])) MergeVertex(edges[e].from, edges[e].to, true);
            if (edges[e].IsDeleted()) continue;
            // Measured again because earlier merges may have moved the surrounding vertices.
            const bool fromStraight = largestAngle(e, edges[e].from) > angleLimit;
            const bool toStraight = largestAngle(e, edges[e].to) > angleLimit;
            if (fromStraight && toStraight)
                MergeVertex(edges[e].from, edges[e].to, true);
            else if (fromStraight)
                MergeVertex(edges[e].from, edges[e].to, false);
            else if (toStraight)
                MergeVertex(edges[e].to, edges[e].from, false);
        }

        // Averaged positions make the cached normals stale.
        for (MeshPolygon& polygon : polygons) polygon.normal.x = MeshPolygon::kUnset;
        Compact(false);
        // A pass that chose nothing leaves the mesh as it found it; so would every further one.
        if (!chosen) break;
    }
}

}  // namespace t3d
