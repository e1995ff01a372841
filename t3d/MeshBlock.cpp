// Writing the version-1 mesh block and reading it back with every count bounded by
// the bytes that remain.
#include "t3d/MeshBlock.h"

#include <cstring>

#include "foundation/CompressedBlock.h"
#include "foundation/NumberText.h"
#include "t3d/MeshBlockCursor.h"
#include "t3d/MeshBlockPlainSource.h"
#include "t3d/MeshData.h"

namespace t3d {

using tutil::ByteBuffer;

namespace {

// Turns a MeshData into a compressed block of tables and rebuilds it from one. ReadTables parses
// both the expanding stream and plain bytes, through whichever cursor it is given, in a fixed
// order: header, maps by domain, current map slots, edges, polygons, corners. Only then are
// references checked, short polygons dropped and the adjacency and counts rebuilt. A read that
// fails leaves the mesh cleared. The 40 header bytes are skipped without being looked at.
constexpr size_t kHeaderBytes = 40;
// Tag, guid, index count and value byte count: 28 bytes for a map with no entries. A list claiming
// 10 maps therefore needs at least 280 bytes to follow, or it is refused before any map is made.
constexpr size_t kSmallestMapRecord = 4 + 16 + 4 + 4;

// Reads a table of `count` records of `recordBytes` bytes in the cursor's steps: `grow(n)`
// makes room for n records, `parse(first, n, slice)` reads n records from the slice and
// answers false to stop early (the rest of the slice given back to the cursor).
template <class Cursor, class Grow, class Parse>
bool ReadTable(Cursor& in, uint64_t count, size_t recordBytes, Grow grow, Parse parse)
{
    if (!in.Fits(count, recordBytes)) return false;
    for (uint64_t done = 0; done < count;) {
        const size_t step = in.Step(count - done, recordBytes);
        const uint8_t* bytes = in.Take(step * recordBytes);
        if (bytes == nullptr) return false;
        // Room is made only after the bytes of this step have arrived, so memory grows with the
        // data present and not with the claimed count alone.
        grow(static_cast<size_t>(done + step));
        MeshBlockCursor slice{bytes, bytes + step * recordBytes};
        if (!parse(static_cast<size_t>(done), step, slice)) {
            in.Unread(slice.Left());
            // An early stop is not a failure in itself; the caller has to notice it from its own
            // state.
            return in.ok;
        }
        done += step;
    }
    return in.ok;
}

template <class Cursor, class Word>
bool ReadWordTable(Cursor& in, uint64_t count, std::vector<Word>& table)
{
    static_assert(sizeof(Word) == 4);
    return ReadTable(
        in, count, 4, [&](size_t n) { table.resize(n); },
        [&](size_t first, size_t n, MeshBlockCursor& slice) {
            return slice.U32Array(reinterpret_cast<uint32_t*>(table.data() + first), n);
        });
}

// `result` arrives as Truncated and is changed only where a more exact reason is known, so a plain
// false means the bytes ran out.
template <class Cursor>
bool ReadMapList(Cursor& in, MeshData& mesh, MapDomain domain, MeshBlockResult& result)
{
    uint32_t count = 0;
    if (!in.U32(count) || !in.Fits(count, kSmallestMapRecord)) return false;
    for (uint32_t m = 0; m < count; ++m) {
        uint32_t tag = 0;
        if (!in.U32(tag)) return false;
        std::unique_ptr<Map> created = Map::CreateByTag(tag);
        if (created == nullptr) {
            result = MeshBlockResult::UnknownMapTag;
            return false;
        }
        Map* map = mesh.AddMap(domain, std::move(created));  // the mesh's from here on, so a failure frees it
        uint32_t indexCount = 0;
        if (!in.Guid(map->guid.bytes.data()) || !in.U32(indexCount)) return false;
        if (indexCount != 0) {
            if (!map->IsIndexed()) {
                result = MeshBlockResult::BadMap;
                return false;
            }
            if (!ReadWordTable(in, indexCount, *map->Indices())) return false;
        }
        uint32_t valueBytes = 0;
        if (!in.U32(valueBytes) || !in.Fits(valueBytes, 1)) return false;
        const size_t valueSize = map->ValueSize();
        // The value bytes must split into whole values: with 12-byte values, 36 bytes give three
        // and 40 are refused as BadMap.
        if (valueBytes % valueSize != 0) {
            result = MeshBlockResult::BadMap;
            return false;
        }
        if (!ReadTable(
                in, valueBytes / valueSize, valueSize, [&](size_t n) { map->ResizeValues(n); },
                [&](size_t first, size_t n, MeshBlockCursor& slice) {
                    return slice.Bytes(map->ValueBytes() + first * valueSize, n * valueSize);
                }))
            return false;
    }
    return true;
}

// The slot's map, which must be of the slot's kind and in the slot's list.
template <class Kind>
bool ResolveSlot(MeshData& mesh, const tutil::Guid& guid, const MapList& list, Kind*& slot)
{
    // A null guid, or one that no map carries, leaves the slot as it was and counts as success.
    if (guid.IsNull()) return true;
    Map* map = mesh.FindMapByGuid(guid);
    if (map == nullptr) return true;
    slot = dynamic_cast<Kind*>(map);
    bool inList = false;
    for (const std::unique_ptr<Map>& entry : list) inList = inList || entry.get() == map;
    return slot != nullptr && inList;
}

// What AddPolygon refuses, a stored block may still hold: a polygon of fewer than three
// corners goes, with its corners and its entries in the polygon and corner maps. The
// corners of the polygons follow one another from the first, so the kept ones close up.
void DropPolygonsUnderThreeCorners(MeshData& mesh)
{
    std::vector<bool> droppedPolygons(mesh.polygons.size(), false);
    std::vector<bool> droppedCorners(mesh.corners.size(), false);
    bool any = false;
    for (size_t p = 0; p < mesh.polygons.size(); ++p) {
        const MeshPolygon& polygon = mesh.polygons[p];
        if (polygon.count >= 3) continue;
        any = true;
        droppedPolygons[p] = true;
        // The index stays inside the table because ReadTables has already refused a corner sum
        // above the corner count.
        for (uint32_t c = 0; c < polygon.count; ++c) droppedCorners[polygon.first + c] = true;
    }
    if (!any) return;

    size_t kept = 0;
    uint32_t first = 0;
    for (size_t p = 0; p < mesh.polygons.size(); ++p) {
        if (droppedPolygons[p]) continue;
        mesh.polygons[kept] = mesh.polygons[p];
        // Polygons of 4, 2 and 3 corners start at 0, 4 and 6; without the middle one the last
        // starts at 4, and 9 corners become 7.
        mesh.polygons[kept].first = first;
        first += mesh.polygons[kept].count;
        ++kept;
    }
    mesh.polygons.resize(kept);
    kept = 0;
    for (size_t c = 0; c < mesh.corners.size(); ++c) {
        if (!droppedCorners[c]) mesh.corners[kept++] = mesh.corners[c];
    }
    mesh.corners.resize(kept);
    // The flags are numbered by the old positions, which the maps still use at this point.
    for (const std::unique_ptr<Map>& map : mesh.polygonMaps) map->KeepUnflagged(droppedPolygons);
    for (const std::unique_ptr<Map>& map : mesh.cornerMaps) map->KeepUnflagged(droppedCorners);
}

// A plain map needs one value per element. An indexed one needs one index per element, each below
// the number of values or kInvalidIndex: for 4 elements and 2 values, 0, 1, 1, kInvalidIndex
// passes and an index of 2 fails.
bool MapMatches(const Map* map, size_t elements)
{
    if (!map->IsIndexed()) return map->Size() == elements;
    const std::vector<uint32_t>& indices = *map->Indices();
    if (indices.size() != elements) return false;
    for (uint32_t i : indices) {
        if (i != kInvalidIndex && i >= map->Size()) return false;
    }
    return true;
}

}  // namespace

const char* MeshBlockResultName(MeshBlockResult result)
{
    switch (result) {
    case MeshBlockResult::Ok: return "intact";
    case MeshBlockResult::Damaged: return "compressed block damaged";
    case MeshBlockResult::Truncated: return "block ends inside a table";
    case MeshBlockResult::UnknownMapTag: return "unknown map tag";
    case MeshBlockResult::BadMap: return "map entries do not fit the mesh";
    case MeshBlockResult::BadCurrentMap: return "current map of the wrong kind";
    case MeshBlockResult::BadEdge: return "edge end beyond the vertices";
    case MeshBlockResult::BadPolygon: return "polygon corners beyond the corner table";
    case MeshBlockResult::BadCorner: return "corner reference beyond the edges";
    }
    return "unknown";
}

// Checks that references stay inside their tables, so it can run only once vertices, edges,
// polygons, corners and maps are all filled. Polygon corner ranges are not looked at here;
// ReadTables settles those while parsing.
MeshBlockResult CheckReadMesh(const MeshData& mesh)
{
    const size_t vertexTotal = mesh.vertices.size();
    for (const MeshEdge& edge : mesh.edges) {
        if (edge.from >= vertexTotal || edge.to >= vertexTotal) return MeshBlockResult::BadEdge;
    }
    for (int32_t r : mesh.corners) {
        if (r == 0 || CornerEdge(r) >= mesh.edges.size()) return MeshBlockResult::BadCorner;
    }
    const auto lists = mesh.MapLists();
    // In the order of MapLists: vertex, edge, polygon, corner. A change of order there must be
    // followed here.
    const size_t sizes[4] = {vertexTotal, mesh.edges.size(), mesh.polygons.size(), mesh.corners.size()};
    for (size_t l = 0; l < lists.size(); ++l) {
        for (const std::unique_ptr<Map>& map : *lists[l]) {
            if (!MapMatches(map.get(), sizes[l])) return MeshBlockResult::BadMap;
        }
    }
    return MeshBlockResult::Ok;
}

void WritePlainMeshBlock(const MeshData& mesh, std::vector<uint8_t>& plain)
{
    plain.clear();
    MeshBlockPlainSource source(mesh);
    uint8_t step[1 << 12];
    while (const size_t n = source.Read(step, sizeof step)) plain.insert(plain.end(), step, step + n);
}

bool WriteMeshBlock(const MeshData& mesh, std::vector<uint8_t>& out, std::vector<std::string>& report)
{
    out.clear();
    MeshBlockPlainSource source(mesh);
    if (!tutil::LzmaCompress(source, out)) {
        report.push_back("Mesh compression failed for " + tutil::SizeToText(source.Size()) + " bytes of mesh data");
        return false;
    }
    // Compressed size as a percentage of the plain size: 250 bytes from 1000 report 25%.
    const float ratio = static_cast<float>(out.size()) / static_cast<float>(source.Size()) * 100.0f;
    report.push_back("Mesh compression: " + tutil::FloatToText(ratio) + "%");
    report.push_back("Mesh data size: " + tutil::SizeToText(out.size()));
    return true;
}

namespace {

template <class Cursor>
MeshBlockResult ReadTables(MeshData& mesh, Cursor& in)
{
    mesh.Clear();
    MeshBlockResult result = MeshBlockResult::Truncated;
    // Captures `result` by reference, so it returns the reason set last, and clears whatever was
    // read so far.
    const auto fail = [&]() {
        mesh.Clear();
        return result;
    };
    if (!in.Skip(kHeaderBytes)) return fail();
    for (MapDomain domain : kMapDomains) {
        if (!ReadMapList(in, mesh, domain, result)) return fail();
    }

    uint16_t slots = 0;
    if (!in.U16(slots)) return fail();
    // Position, normal and uv, in that order; a block may store fewer, but more than three would
    // overrun `guids`.
    if (slots > 3) {
        result = MeshBlockResult::BadCurrentMap;
        return fail();
    }
    tutil::Guid guids[3];
    for (uint16_t i = 0; i < slots; ++i) {
        if (!in.Guid(guids[i].bytes.data())) return fail();
    }
    if (!ResolveSlot(mesh, guids[0], mesh.vertexMaps, mesh.positionMap) ||
        !ResolveSlot(mesh, guids[1], mesh.cornerMaps, mesh.normalMap) ||
        !ResolveSlot(mesh, guids[2], mesh.cornerMaps, mesh.uvMap)) {
        mesh.positionMap = nullptr;
        mesh.normalMap = nullptr;
        mesh.uvMap = nullptr;
        result = MeshBlockResult::BadCurrentMap;
        return fail();
    }

    uint32_t edgeTotal = 0;
    if (!in.U32(edgeTotal) || !ReadTable(
                                  in, edgeTotal, 8, [&](size_t n) { mesh.edges.resize(n); },
                                  [&](size_t first, size_t n, MeshBlockCursor& slice) {
                                      for (size_t e = first; e < first + n; ++e) {
                                          slice.U32(mesh.edges[e].from);
                                          slice.U32(mesh.edges[e].to);
                                      }
                                      return true;
                                  }))
        return fail();

    uint32_t polygonTotal = 0;
    uint64_t cornerSum = 0;
    if (!in.U32(polygonTotal) ||
        !ReadTable(
            in, polygonTotal, 6, [&](size_t n) { mesh.polygons.resize(n); },
            [&](size_t first, size_t n, MeshBlockCursor& slice) {
                for (size_t p = first; p < first + n; ++p) {
                    MeshPolygon& polygon = mesh.polygons[p];
                    uint16_t group = 0;
                    slice.U32(polygon.count);
                    slice.U16(group);
                    polygon.group = static_cast<int16_t>(group);
                    // The start is not stored but is the sum of the counts before it: counts 4, 3
                    // and 5 give 0, 4 and 7.
                    polygon.first = static_cast<uint32_t>(cornerSum);
                    cornerSum += polygon.count;
                    // Each corner takes 4 bytes, so with 100 bytes left a sum of 26 stops the
                    // table. ReadTable can still return true then, but a corner count that fits
                    // the remaining bytes is below the sum, so the read ends as BadPolygon, or as
                    // Truncated when it does not fit.
                    if (cornerSum > (slice.Left() + in.Left()) / 4)  // the corners must still follow
                        return false;
                }
                return true;
            }))
        return fail();

    uint32_t cornerTotal = 0;
    if (!in.U32(cornerTotal) || !in.Fits(cornerTotal, 4)) return fail();
    if (cornerSum > cornerTotal) {
        result = MeshBlockResult::BadPolygon;
        return fail();
    }
    if (!ReadWordTable(in, cornerTotal, mesh.corners)) return fail();

    // Vertices get their number from the position map alone; without one there are none and any
    // edge fails as BadEdge.
    if (mesh.positionMap != nullptr) mesh.vertices.resize(mesh.positionMap->Size());
    result = CheckReadMesh(mesh);
    if (result != MeshBlockResult::Ok) return fail();

    // The order matters: dropping relies on maps already checked to match their tables, and the
    // adjacency must come from the polygons and corners that remain.
    DropPolygonsUnderThreeCorners(mesh);
    mesh.RebuildAdjacency();
    mesh.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    // Dropping polygons leaves the edges alone, so the stored total still holds; the polygon and
    // corner counts are taken after it.
    mesh.edgeCount = edgeTotal;
    mesh.polygonCount = static_cast<uint32_t>(mesh.polygons.size());
    mesh.cornerCount = static_cast<uint32_t>(mesh.corners.size());
    mesh.triangleCount = 0;
    for (const MeshPolygon& polygon : mesh.polygons) mesh.triangleCount += TrianglesOfPolygon(polygon.count);
    return MeshBlockResult::Ok;
}

}  // namespace

// The tables are parsed as the block expands; whatever the parse found, the rest of the
// stream is expanded too, so that a damaged stream always reads as damaged.
MeshBlockResult ReadMeshBlock(MeshData& mesh, std::span<const uint8_t> block)
{
    tutil::LzmaBlockReader reader(block);
    MeshBlockStreamCursor in(reader);
    const MeshBlockResult result = ReadTables(mesh, in);
    // A damaged stream outranks the parse result, even Ok, so the mesh is cleared here as well.
    if (reader.Finish() != tutil::BlockStatus::Ok) {
        mesh.Clear();
        return MeshBlockResult::Damaged;
    }
    return result;
}

// Takes the tables uncompressed, as WritePlainMeshBlock lays them out, so Damaged is never the
// answer here.
MeshBlockResult ReadPlainMeshBlock(MeshData& mesh, std::span<const uint8_t> plain)
{
    MeshBlockCursor in{plain.data(), plain.data() + plain.size()};
    return ReadTables(mesh, in);
}

}  // namespace t3d
