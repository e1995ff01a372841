// Building mesh data in bulk: many vertices or faces at once, with exactly the tables that
// AddVertex and AddPolygon give one by one.
//
// One by one, the corner (a, b) of polygon p takes the first edge between a and b in a's
// list, which is the oldest such edge since the lists of fresh vertices only ever grow in
// edge order: its first use makes a new edge (a, b) with p on side 0, its second use puts
// its polygon on side 1 of that edge, and every later use finds that edge full and makes
// an edge of its own. In bulk the edges made so far are looked up per vertex pair in one
// scratch array sized from the corners before the first face, and the edge lists are laid
// out once, in one block, from the degrees when all faces are in.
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

// The edges made so far for each vertex pair, in a segment of the pair's lower vertex sized
// for every corner that can add to it, in edge order. An entry packs the pair's higher
// vertex, the edge, whether its second side is taken and whether it runs from the lower
// vertex; only the oldest edge of a pair can take a second side, so later edges of a pair
// need no entry.
class PairEdges {
public:
    static constexpr size_t kEdgeLimit = size_t{1} << 30;  // the bits an entry has for the edge

    explicit PairEdges(size_t vertexTotal) : segments(vertexTotal) {}

    void CountFace(std::span<const uint32_t> v)
    {
        for (size_t i = 0; i + 1 < v.size(); ++i) ++segments[std::min(v[i], v[i + 1])].count;
        ++segments[std::min(v.back(), v.front())].count;
    }

    void StartFilling()
    {
        uint32_t begin = 0;
        for (Segment& s : segments) {
            s.begin = begin;
            begin += s.count;
            s.count = 0;
        }
        entries.reset(new uint64_t[begin]);  // filled before any read
    }

    // The corner (a, b) of polygon p: the edge it takes and its reference, a new edge when
    // the oldest edge of the pair is full or there is none.
    int32_t Take(std::vector<MeshEdge>& edges, std::vector<uint32_t>& degree, uint32_t p, uint32_t a, uint32_t b)
    {
        const uint32_t lower = std::min(a, b), higher = std::max(a, b);
        Segment& s = segments[lower];
        uint64_t* list = entries.get() + s.begin;
        const uint32_t count = s.count;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t entry = list[i];
            if (static_cast<uint32_t>(entry >> 32) != higher) continue;
            if ((entry & kFull) != 0) break;
            list[i] = entry | kFull;
            const auto e = static_cast<uint32_t>(entry >> 2 & (kEdgeLimit - 1));
            edges[e].poly1 = p;
            const bool fromB = ((entry & kFromLower) != 0) == (b == lower);
            const auto r = static_cast<int32_t>(e + 1);
            return fromB ? -r : r;
        }
        const auto e = static_cast<uint32_t>(edges.size());
        list[count] = static_cast<uint64_t>(higher) << 32 | uint64_t{e} << 2 | (a == lower ? kFromLower : 0);
        s.count = count + 1;
        edges.push_back({a, b, p, kInvalidIndex, 0});
        ++degree[a];
        ++degree[b];
        return static_cast<int32_t>(e + 1);
    }

private:
    static constexpr uint64_t kFull = 2, kFromLower = 1;
    struct Segment {
        uint32_t begin = 0, count = 0;
    };
    std::vector<Segment> segments;
    std::unique_ptr<uint64_t[]> entries;
};

}  // namespace

bool MeshData::AddVertices(size_t count)
{
    if (positionMap == nullptr) return false;
    vertices.resize(vertices.size() + count);
    vertexCount += static_cast<uint32_t>(count);
    for (const std::unique_ptr<Map>& map : vertexMaps) map->AddItems(count);
    return true;
}

bool MeshData::AddVertices(std::span<const tvect::V3<double>> positions)
{
    if (!AddVertices(positions.size())) return false;
    std::copy(positions.begin(), positions.end(), positionMap->values.end() - static_cast<ptrdiff_t>(positions.size()));
    return true;
}

std::vector<uint32_t> MeshData::AddPolygons(std::span<const uint32_t> faceSizes, std::span<const uint32_t> vertexLists)
{
    std::vector<uint32_t> result;
    result.reserve(faceSizes.size());
    PairEdges pairs(vertices.size());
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
        pairs.CountFace(face);
    }
    const AcceptedFaces faces{faceSizes, vertexLists, result};
    // Past the edges a pair entry can name, or on vertices that have edges already, the
    // one-by-one search decides.
    if (!fresh || edges.size() + cornerTotal > PairEdges::kEdgeLimit) {
        faces.ForEach([&](uint32_t, std::span<const uint32_t> v) { AddPolygon(v); });
        result.resize(faceSizes.size(), kInvalidIndex);
        return result;
    }

    pairs.StartFilling();
    std::vector<uint32_t> degree(vertices.size(), 0);
    const size_t firstEdge = edges.size();
    ReserveMore(corners, cornerTotal);
    ReserveMore(edges, cornerTotal / 2 + cornerTotal / 8);  // a closed mesh makes half an edge per corner
    ReservePolygons(accepted);
    faces.ForEach([&](uint32_t p, std::span<const uint32_t> v) {
        MeshPolygon record;
        record.first = static_cast<uint32_t>(corners.size());
        record.count = static_cast<uint32_t>(v.size());
        for (size_t i = 0; i + 1 < v.size(); ++i) corners.push_back(pairs.Take(edges, degree, p, v[i], v[i + 1]));
        corners.push_back(pairs.Take(edges, degree, p, v.back(), v.front()));
        polygons.push_back(record);
        triangleCount += record.count - 2;
    });
    LinkEdgesInOneBlock(firstEdge, degree);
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
