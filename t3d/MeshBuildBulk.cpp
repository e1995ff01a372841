// Building mesh data in bulk: many vertices or faces at once, with exactly the tables that
// AddVertex and AddPolygon give one by one.
//
// One by one, the corner (a, b) of polygon p takes the first edge between a and b in a's
// list, which is the oldest such edge since the lists of fresh vertices only ever grow in
// edge order: its first use makes a new edge (a, b) with p on side 0, its second use puts
// its polygon on side 1 of that edge, and every later use finds that edge full and makes
// an edge of its own. In bulk the lists grow in one scratch array sized from the corners
// before the first face, the search for the oldest edge runs over the shorter list of the
// two ends (a fan's centre is never searched), and each vertex's list is allocated once, at
// its final count, when all faces are in.
#include "t3d/MeshData.h"

#include <algorithm>
#include <memory>

namespace t3d {

namespace {

// The accepted faces of a bulk call: the vertex lists with the answer of every face.
struct AcceptedFaces {
    std::span<const uint32_t> sizes, vertices;
    const std::vector<uint32_t>& polygonOfFace;

    // Calls visit(polygon, vertex list) for every accepted face in order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        size_t offset = 0;
        for (size_t f = 0; f < polygonOfFace.size(); ++f) {
            if (polygonOfFace[f] != kInvalidIndex) visit(polygonOfFace[f], vertices.subspan(offset, sizes[f]));
            offset += sizes[f];
        }
    }
};

// The edges at each vertex while the faces go in, in one scratch array: every vertex owns a
// segment sized for the most edges its corners can make (two per corner at it: one as the
// corner's start, one as its end), holding its edges in edge order, as its list will.
class ScratchLinks {
public:
    explicit ScratchLinks(size_t vertexTotal) : segments(vertexTotal) {}

    // Room for the corners of a face; all faces are counted before StartLinking.
    void CountFace(std::span<const uint32_t> face)
    {
        for (uint32_t v : face) segments[v].count += 2;
    }

    void StartLinking()
    {
        uint32_t begin = 0;
        for (Segment& s : segments) {
            s.begin = begin;
            begin += s.count;
            s.count = 0;
        }
        links.reset(new uint32_t[begin]);  // filled by Link before any read
    }

    // The oldest edge between a and b, or kInvalidIndex. The lists of both ends are in edge
    // order, so either finds it: the shorter one is searched.
    uint32_t OldestEdge(const std::vector<MeshEdge>& edges, uint32_t a, uint32_t b) const
    {
        const bool fromA = segments[a].count <= segments[b].count;
        const Segment& s = segments[fromA ? a : b];
        const uint32_t other = fromA ? b : a;
        const uint32_t* list = links.get() + s.begin;
        for (uint32_t i = 0; i < s.count; ++i) {
            const MeshEdge& edge = edges[list[i]];
            if (edge.from == other || edge.to == other) return list[i];
        }
        return kInvalidIndex;
    }

    void Link(uint32_t a, uint32_t b, uint32_t edge)
    {
        Segment& sa = segments[a];
        links[sa.begin + sa.count++] = edge;
        Segment& sb = segments[b];
        links[sb.begin + sb.count++] = edge;
    }

    // Gives every vertex that has edges here its list, allocated once at its final count.
    void MoveInto(std::vector<VertexLinks>& vertices) const
    {
        for (size_t v = 0; v < segments.size(); ++v) {
            const Segment& s = segments[v];
            if (s.count == 0) continue;
            VertexLinks& target = vertices[v];
            target.EnsureRoom(s.count);
            std::copy_n(links.get() + s.begin, s.count, target.list);
            target.count = s.count;
        }
    }

private:
    struct Segment {
        uint32_t begin = 0, count = 0;
    };
    std::vector<Segment> segments;
    std::unique_ptr<uint32_t[]> links;
};

}  // namespace

bool MeshData::AddVertices(std::span<const tvect::V3<double>> positions)
{
    if (positionMap == nullptr) return false;
    const size_t first = vertices.size();
    vertices.resize(first + positions.size());
    vertexCount += static_cast<uint32_t>(positions.size());
    for (const std::unique_ptr<Map>& map : vertexMaps) map->AddItems(positions.size());
    std::copy(positions.begin(), positions.end(), positionMap->values.end() - static_cast<ptrdiff_t>(positions.size()));
    return true;
}

std::vector<uint32_t> MeshData::AddPolygons(std::span<const uint32_t> faceSizes, std::span<const uint32_t> vertexLists)
{
    std::vector<uint32_t> result;
    result.reserve(faceSizes.size());
    ScratchLinks scratch(vertices.size());
    // Without edges and deleted vertices (a mesh being built, a refined one) no vertex
    // record needs a look: every vertex in range is live and without edges.
    const bool untouched = edges.empty() && vertexCount == vertices.size();
    size_t offset = 0, cornerTotal = 0, accepted = 0;
    bool fresh = true;
    for (uint32_t size : faceSizes) {
        if (size > vertexLists.size() - offset) break;
        const std::span<const uint32_t> face = vertexLists.subspan(offset, size);
        offset += size;
        const bool accept =
            untouched ? PolygonShapeAccepted(face) &&
                            std::all_of(face.begin(), face.end(), [&](uint32_t v) { return v < vertices.size(); })
                      : AcceptsPolygon(face);
        if (!accept) {
            result.push_back(kInvalidIndex);
            continue;
        }
        result.push_back(static_cast<uint32_t>(polygons.size() + accepted++));
        cornerTotal += size;
        if (!untouched) {
            for (uint32_t v : face) fresh = fresh && vertices[v].count == 0;
        }
        scratch.CountFace(face);
    }
    const AcceptedFaces faces{faceSizes, vertexLists, result};
    // Corner references are signed 32-bit: past that, or on vertices that have edges
    // already, the one-by-one search decides.
    if (!fresh || edges.size() + cornerTotal > 0x7FFFFFFFu) {
        faces.ForEach([&](uint32_t, std::span<const uint32_t> v) { AddPolygon(v); });
        result.resize(faceSizes.size(), kInvalidIndex);
        return result;
    }

    scratch.StartLinking();
    const size_t firstEdge = edges.size();
    ReserveMore(corners, cornerTotal);
    ReserveMore(edges, cornerTotal / 2 + cornerTotal / 8);  // a closed mesh makes half an edge per corner
    ReservePolygons(accepted);
    faces.ForEach([&](uint32_t p, std::span<const uint32_t> v) {
        MeshPolygon record;
        record.first = static_cast<uint32_t>(corners.size());
        record.count = static_cast<uint32_t>(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const uint32_t a = v[i], b = v[i + 1 < v.size() ? i + 1 : 0];
            const uint32_t oldest = scratch.OldestEdge(edges, a, b);
            if (oldest != kInvalidIndex && edges[oldest].poly1 == kInvalidIndex) {
                edges[oldest].poly1 = p;
                const auto r = static_cast<int32_t>(oldest + 1);
                corners.push_back(edges[oldest].from == b ? -r : r);
            } else {
                const auto e = static_cast<uint32_t>(edges.size());
                edges.push_back({a, b, p, kInvalidIndex, 0});
                scratch.Link(a, b, e);
                corners.push_back(static_cast<int32_t>(e + 1));
            }
        }
        polygons.push_back(record);
        triangleCount += record.count - 2;
    });
    scratch.MoveInto(vertices);
    const size_t edgesMade = edges.size() - firstEdge;
    edgeCount += static_cast<uint32_t>(edgesMade);
    polygonCount += static_cast<uint32_t>(accepted);
    cornerCount += static_cast<uint32_t>(cornerTotal);
    for (const std::unique_ptr<Map>& map : edgeMaps) map->AddItems(edgesMade);
    for (const std::unique_ptr<Map>& map : polygonMaps) map->AddItems(accepted);
    for (const std::unique_ptr<Map>& map : cornerMaps) map->AddItems(cornerTotal);
    result.resize(faceSizes.size(), kInvalidIndex);
    return result;
}

}  // namespace t3d
