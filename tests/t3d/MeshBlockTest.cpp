// The mesh block: the exact plain layout, round trips through the compressed block,
// polygons of fewer than three corners, the version-0 reader, damaged blocks refused
// with an empty mesh, and a block that cannot be compressed; the streamed writer and
// reader against the plain block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "foundation/CompressedBlock.h"
#include "t3d/Mesh.h"
#include "t3d/MeshBlock.h"
#include "t3d/MeshData.h"
#include "tests/common/AddressSpaceLimit.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::AddGrid;
using testing::AddVertices;
using testing::ExpectConsistent;

// Checks the stored form of a mesh from both ends. Expected blocks are assembled byte by byte with
// a small little-endian builder and compared with what the writer gives, while the readers are fed
// intact, shortened and altered blocks. The plain form is the reference: the compressed block must
// expand to it, and the streamed reader must give the same result as the plain one. An older
// layout, version 0, has its own builders and readers. Helpers that store odd polygons or cap
// memory serve the cases at the end.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // Low byte first, so 0x1234 is appended as 34 12. The wider functions build on this one and
    // keep the same order.
    Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
    // Appends memory just as it lies, so float and double values match the layout only on a
    // little-endian host and only if the vector types have no padding.
    Bytes& raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

// A GUID with all sixteen bytes equal to k, so a map and the slot that names it can be matched by
// a small number.
tutil::Guid G(uint8_t k)
{
    tutil::Guid g;
    g.bytes.fill(k);
    return g;
}

// The plain block of one triangle with positions, per-corner normals and texture
// coordinates, written field by field; each field can be changed to damage it.
struct Triangle {
    std::vector<tvect::V3<double>> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<tvect::V3<float>> normals{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    std::vector<tvect::V2<float>> uvs{{0, 0}, {1, 0}, {0, 1}};
    std::vector<uint32_t> uvIndices{0, 1, 2};
    // The count the block claims. Plain writes one vertex map record whatever this says, and that
    // is how the two can be made to disagree.
    uint32_t vertexMapCount = 1;
    uint32_t posTag = kTagPos;
    // Empty because positions are a direct map, one value per vertex. Any entry here counts as
    // damage.
    std::vector<uint32_t> posIndices;
    // Three positions of 24 bytes. It is not derived from the list, so a case that shortens
    // positions has to change this as well.
    uint32_t posValueBytes = 72;
    uint16_t slotCount = 3;
    // The GUIDs of the current position, normal and texture-coordinate maps, in that order. Each
    // must name a map of the matching kind.
    std::vector<tutil::Guid> slots{G(1), G(2), G(3)};
    std::vector<std::pair<uint32_t, uint32_t>> edges{{0, 1}, {1, 2}, {2, 0}};
    std::vector<uint32_t> polygonCounts{3};
    // Edge numbers starting from 1, negative for an edge walked backwards, so 0 names nothing and
    // with three edges the valid range is 1 to 3 and -1 to -3.
    std::vector<int32_t> corners{1, 2, 3};
    // Signed and 64 bits wide so that -1 can mean "not set" while each 32-bit count can still be
    // given.
    int64_t edgeCount = -1;    // -1: the size of `edges`
    int64_t cornerCount = -1;  // -1: the size of `corners`

    // Writes the fields as they stand, without checks, so a damaged value reaches the reader
    // unchanged.
    std::vector<uint8_t> Plain() const
    {
        Bytes o;
        o.zeros(40).u32(vertexMapCount);
        o.u32(posTag).raw(G(1).bytes.data(), 16).u32(static_cast<uint32_t>(posIndices.size()));
        for (uint32_t i : posIndices) o.u32(i);
        o.u32(posValueBytes).raw(positions.data(), positions.size() * 24);
        // The other three map lists: no edge maps, no polygon maps, two corner maps, whose records
        // follow.
        o.u32(0).u32(0).u32(2);
        // A map record is tag, GUID, index count, indices, value byte count and values. Normals
        // have no indices and 12 bytes per value.
        o.u32(kTagNormal).raw(G(2).bytes.data(), 16).u32(0).u32(12 * static_cast<uint32_t>(normals.size()));
        o.raw(normals.data(), normals.size() * 12);
        o.u32(kTagUV).raw(G(3).bytes.data(), 16).u32(static_cast<uint32_t>(uvIndices.size()));
        for (uint32_t i : uvIndices) o.u32(i);
        o.u32(8 * static_cast<uint32_t>(uvs.size())).raw(uvs.data(), uvs.size() * 8);
        o.u16(slotCount);
        for (const tutil::Guid& g : slots) o.raw(g.bytes.data(), 16);
        o.u32(edgeCount < 0 ? static_cast<uint32_t>(edges.size()) : static_cast<uint32_t>(edgeCount));
        for (auto [from, to] : edges) o.u32(from).u32(to);
        o.u32(static_cast<uint32_t>(polygonCounts.size()));
        // A polygon takes six bytes, its corner count and its group. Where its corners start is
        // not stored, since that follows from the counts before it.
        for (uint32_t c : polygonCounts) o.u32(c).u16(5);
        o.u32(cornerCount < 0 ? static_cast<uint32_t>(corners.size()) : static_cast<uint32_t>(cornerCount));
        for (int32_t r : corners) o.u32(static_cast<uint32_t>(r));
        return o.b;
    }
};

// Builds as a mesh the same triangle that Triangle's defaults write as bytes. GUIDs, group and
// values must stay equal in both, or the byte comparison fails.
void BuildTriangle(MeshData& m)
{
    AddVertices(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.positionMap->guid = G(1);
    auto* normals = m.AddMap<Map_Normal>(MapDomain::Corner);
    normals->guid = G(2);
    auto* uvs = m.AddMap<Map_UV_i>(MapDomain::Corner);
    uvs->guid = G(3);
    // AddMap only lists a map. These pointers make it the current one, and the current maps are
    // what the GUID slots name.
    m.normalMap = normals;
    m.uvMap = uvs;
    const uint32_t t[3] = {0, 1, 2};
    m.AddPolygon(t);
    m.polygons[0].group = 5;
    // Done after the polygon is added: the assignments replace whatever the maps hold by then,
    // leaving three entries for three corners.
    normals->values.assign(3, {0, 0, 1});
    uvs->values = {{0, 0}, {1, 0}, {0, 1}};
    uvs->indices = {0, 1, 2};
}

TEST(MeshBlock, EmptyMeshIs118PlainBytes)
{
    MeshData m;
    std::vector<uint8_t> plain;
    WritePlainMeshBlock(m, plain);
    // 40 header bytes and four map counts of 4 bytes make the first 56. After the slot count come
    // three zero GUIDs, 48 bytes, and the edge, polygon and corner counts, 12 bytes: 56 + 2 + 60 =
    // 118.
    EXPECT_EQ(plain, Bytes().zeros(56).u16(3).zeros(60).b);
    ASSERT_EQ(plain.size(), 118u);

    std::vector<uint8_t> block;
    std::vector<std::string> report;
    ASSERT_TRUE(WriteMeshBlock(m, block, report));
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].rfind("Mesh compression: ", 0), 0u);
    EXPECT_EQ(report[0].back(), '%');
    EXPECT_EQ(report[1], "Mesh data size: " + std::to_string(block.size()));

    MeshData back;
    // The target starts with a box in it, so the checks below show that reading an empty block
    // clears what was there.
    back.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_EQ(ReadMeshBlock(back, block), MeshBlockResult::Ok);
    EXPECT_TRUE(back.vertices.empty());
    EXPECT_TRUE(back.vertexMaps.empty());
    EXPECT_EQ(back.positionMap, nullptr);
    EXPECT_EQ(back.normalMap, nullptr);
    EXPECT_EQ(back.uvMap, nullptr);
}

TEST(MeshBlock, WriterProducesTheLayoutByteForByte)
{
    MeshData m;
    BuildTriangle(m);
    std::vector<uint8_t> plain;
    WritePlainMeshBlock(m, plain);
    EXPECT_EQ(plain, Triangle().Plain());
    // Header and vertex map count 44, position record 100, three further counts 12, normals 64,
    // texture coordinates 64, slots 50, edges 28, polygons 10, corners 16: together 388.
    EXPECT_EQ(plain.size(), 388u);

    std::vector<uint8_t> block;
    std::vector<std::string> report;
    ASSERT_TRUE(WriteMeshBlock(m, block, report));
    std::vector<uint8_t> expanded;
    // Expanding with the general LZMA function shows that the block is the compressed plain form
    // with nothing added around it.
    ASSERT_TRUE(tutil::LzmaDecompress(block, expanded));
    EXPECT_EQ(expanded, plain);
}

TEST(MeshBlock, BoxWithNormalsAndTextureCoordinatesSurvivesARoundTrip)
{
    MeshData m;
    m.AddBox({1, 2, 3}, {4, 5, 6}, 2);
    m.AddBox({-1, -1, -1}, {0, 0, 0}, 9);
    m.RebuildNormals(1.0471975511965976);
    auto* uvs = m.AddMap<Map_UV_i>(MapDomain::Corner);
    m.uvMap = uvs;
    // Gives the index list its full length first, because the loop writes indices[c] in place.
    uvs->AddItems(m.corners.size());
    for (uint32_t c = 0; c < m.corners.size(); ++c) {
        uvs->values.push_back({static_cast<float>(c) / 7, 0.5f});
        // Two neighbouring corners share an index, 0, 0, 1, 1 and so on. The indices therefore
        // differ from the corner numbers, and a reader that renumbered them would be noticed.
        uvs->indices[c] = c / 2;
    }

    std::vector<uint8_t> block;
    std::vector<std::string> report;
    ASSERT_TRUE(WriteMeshBlock(m, block, report));
    MeshData back;
    ASSERT_EQ(ReadMeshBlock(back, block), MeshBlockResult::Ok);
    ExpectConsistent(back);

    ASSERT_EQ(back.edges.size(), m.edges.size());
    for (size_t e = 0; e < m.edges.size(); ++e) {
        EXPECT_EQ(back.edges[e].from, m.edges[e].from);
        EXPECT_EQ(back.edges[e].to, m.edges[e].to);
        // The block stores only the two ends of an edge. The adjoining polygons are worked out
        // again from the corners and must come out in the same order.
        EXPECT_EQ(back.edges[e].poly0, m.edges[e].poly0);
        EXPECT_EQ(back.edges[e].poly1, m.edges[e].poly1);
    }
    ASSERT_EQ(back.polygons.size(), m.polygons.size());
    for (size_t p = 0; p < m.polygons.size(); ++p) {
        EXPECT_EQ(back.polygons[p].first, m.polygons[p].first);
        EXPECT_EQ(back.polygons[p].group, m.polygons[p].group);
        // Polygon normals are not part of the block, so a mesh that has just been read has none
        // yet.
        EXPECT_FALSE(back.polygons[p].HasNormal());
    }
    EXPECT_EQ(back.corners, m.corners);
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        // The edge lists of the vertices are not stored either. Comparing them entry by entry also
        // fixes the order in which the reader rebuilds them.
        EXPECT_EQ(std::vector<uint32_t>(back.vertices[v].list, back.vertices[v].list + back.vertices[v].count),
                  std::vector<uint32_t>(m.vertices[v].list, m.vertices[v].list + m.vertices[v].count));
    }
    EXPECT_EQ(back.positionMap->guid, m.positionMap->guid);
    EXPECT_EQ(back.positionMap->values, m.positionMap->values);
    ASSERT_NE(back.normalMap, nullptr);
    EXPECT_EQ(back.normalMap->guid, m.normalMap->guid);
    EXPECT_EQ(back.normalMap->values, m.normalMap->values);
    ASSERT_NE(back.uvMap, nullptr);
    EXPECT_EQ(back.uvMap->indices, uvs->indices);
    EXPECT_EQ(back.uvMap->values, uvs->values);
    // Two boxes of six quads, two triangles each.
    EXPECT_EQ(back.triangleCount, 24u);
}

// A map of every element kind: copies and stored blocks keep each one in its own list.
TEST(MeshBlock, MapsOfEveryElementKindKeepTheirListThroughCopyAndRoundTrip)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    // The sizes are in the order of kMapDomains, which must also be the order of MapLists, because
    // position l stands for the same element kind in both.
    const size_t sizes[4] = {m.vertices.size(), m.edges.size(), m.polygons.size(), m.corners.size()};
    std::vector<tutil::Guid> expected[4];
    // The position map was listed when the box was added, so it comes before the normal map that
    // the loop adds to the vertices.
    expected[0].push_back(m.positionMap->guid);
    for (size_t l = 0; l < 4; ++l) {
        auto* map = m.AddMap<Map_Normal>(kMapDomains[l]);
        // Each map needs as many entries as there are elements of its kind, since the reader
        // refuses a map that is out of step.
        map->AddItems(sizes[l]);
        expected[l].push_back(map->guid);
    }
    const auto guidsOf = [](const MeshData& mesh) {
        std::vector<std::vector<tutil::Guid>> guids;
        for (const MapList* list : mesh.MapLists()) {
            guids.emplace_back();
            for (const std::unique_ptr<Map>& map : *list) guids.back().push_back(map->guid);
        }
        return guids;
    };
    const std::vector<std::vector<tutil::Guid>> want(std::begin(expected), std::end(expected));

    MeshData copy;
    copy.Assign(m);
    EXPECT_EQ(guidsOf(copy), want);

    std::vector<uint8_t> block;
    std::vector<std::string> report;
    WriteMeshBlock(m, block, report);
    MeshData back;
    ASSERT_EQ(ReadMeshBlock(back, block), MeshBlockResult::Ok);
    EXPECT_EQ(guidsOf(back), want);
    ExpectConsistent(back);
}

TEST(MeshBlock, MissingNormalMapWritesAZeroSlotAndReadsBackWithout)
{
    MeshData m;
    m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    std::vector<uint8_t> plain;
    WritePlainMeshBlock(m, plain);
    // Header, four lists (the position record is 28 + 192 bytes), the slot count, then
    // position, normal and texture-coordinate GUIDs.
    const size_t slots = 40 + 4 + 28 + 192 + 12 + 2;
    // The slots start at 40 + 4 + 28 + 192 + 12 + 2 = 278, where 192 is 8 box corners of 24 bytes.
    EXPECT_EQ(std::memcmp(plain.data() + slots, m.positionMap->guid.bytes.data(), 16), 0);
    // The 32 bytes after the position GUID are the normal and texture-coordinate slots, both zero.
    // The reader takes a zero GUID as "no current map" and leaves the pointer null instead of
    // searching for it.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + slots + 16, plain.begin() + slots + 48),
              std::vector<uint8_t>(32, 0));
    MeshData back;
    ASSERT_EQ(ReadPlainMeshBlock(back, plain), MeshBlockResult::Ok);
    EXPECT_EQ(back.normalMap, nullptr);
    EXPECT_NE(back.positionMap, nullptr);
}

// A stored mesh whose polygons have the given corner counts: each 4 is the next quad of
// a one-row grid, any other count a polygon of that many corners on the grid's edges.
// Every polygon's group and polygon-map value and every corner's map values tell where
// it was stored; the texture indices run backwards so that they differ from positions.
void StoreWithSmallPolygons(MeshData& m, const std::vector<uint32_t>& counts)
{
    const auto quads = static_cast<uint32_t>(std::count(counts.begin(), counts.end(), 4u));
    // At least one quad is made even when none is asked for, because the small polygons borrow
    // their corners from the grid.
    AddGrid(m, 1, std::max(quads, 1u));
    // Copies, because the mesh's own lists are emptied next and refilled from these.
    const std::vector<MeshPolygon> grid = m.polygons;
    const std::vector<int32_t> gridCorners = m.corners;
    m.polygons.clear();
    m.corners.clear();
    size_t quad = 0;
    for (size_t p = 0; p < counts.size(); ++p) {
        MeshPolygon polygon;
        polygon.first = static_cast<uint32_t>(m.corners.size());
        polygon.count = counts[p];
        polygon.group = static_cast<int16_t>(p);
        // Quads use up the grid's quads in turn, while other polygons start at the grid's first
        // corner. Counts above 4 are not meant here, as they would run past the borrowed quad.
        const uint32_t from = counts[p] == 4 ? grid[quad++].first : 0;
        for (uint32_t c = 0; c < counts[p]; ++c) m.corners.push_back(gridCorners[from + c]);
        m.polygons.push_back(polygon);
    }
    auto* polygonTags = m.AddMap<Map_Normal>(MapDomain::Polygon);
    for (size_t p = 0; p < counts.size(); ++p) polygonTags->values.push_back({static_cast<float>(p), 0, 0});
    auto* normals = m.AddMap<Map_Normal>(MapDomain::Corner);
    auto* uvs = m.AddMap<Map_UV_i>(MapDomain::Corner);
    m.normalMap = normals;
    m.uvMap = uvs;
    const size_t n = m.corners.size();
    for (size_t c = 0; c < n; ++c) {
        normals->values.push_back({0, 0, static_cast<float>(c)});
        uvs->values.push_back({static_cast<float>(c), 0});
        // Corner c points to value n - 1 - c: with 13 corners, corner 5 points to value 7. An
        // index dropped from the wrong place then leads to a visibly wrong value.
        uvs->indices.push_back(static_cast<uint32_t>(n - 1 - c));
    }
}

TEST(MeshBlock, PolygonsOfFewerThanThreeCornersAreDroppedWithTheirCornersAndMapEntries)
{
    // Small polygons at the front, in the middle and at the end, one with no corners, meshes where
    // nothing is left, and one where nothing is dropped.
    const std::vector<uint32_t> cases[] = {
        {1}, {4, 1, 4, 4}, {4, 4, 2, 4}, {0, 4, 4, 4}, {1, 4, 2, 4, 0, 4, 1}, {1, 2, 0}, {4, 4, 4},
    };
    for (const std::vector<uint32_t>& counts : cases) {
        const std::string what = ::testing::PrintToString(counts);
        MeshData stored;
        StoreWithSmallPolygons(stored, counts);
        std::vector<uint8_t> plain;
        WritePlainMeshBlock(stored, plain);
        MeshData back;
        ASSERT_EQ(ReadPlainMeshBlock(back, plain), MeshBlockResult::Ok) << what;
        ExpectConsistent(back);

        // What is left: the quads in their stored order, each with its own corners and
        // map entries.
        std::vector<int16_t> groups;
        std::vector<int32_t> corners;
        std::vector<float> cornerTags;
        for (const MeshPolygon& polygon : stored.polygons) {
            if (polygon.count < 3) continue;
            groups.push_back(polygon.group);
            for (uint32_t c = polygon.first; c < polygon.first + polygon.count; ++c) {
                corners.push_back(stored.corners[c]);
                // Remembers the corner's stored number. For counts {4, 1, 4, 4} corner 4 is
                // dropped, so the second quad carries the tags 5 to 8 although it now starts at
                // corner 4.
                cornerTags.push_back(static_cast<float>(c));
            }
        }
        ASSERT_EQ(back.polygons.size(), groups.size()) << what;
        ASSERT_EQ(back.polygonMaps.size(), 1u);
        const auto* polygonTags = static_cast<const Map_Normal*>(back.polygonMaps[0].get());
        ASSERT_EQ(polygonTags->values.size(), groups.size()) << what;
        uint32_t first = 0;
        for (size_t p = 0; p < groups.size(); ++p) {
            EXPECT_EQ(back.polygons[p].group, groups[p]) << what;
            // The first corner must be counted again after the drop, without the corners of the
            // polygons left out.
            EXPECT_EQ(back.polygons[p].first, first) << what;
            EXPECT_EQ(back.polygons[p].count, 4u) << what;
            EXPECT_EQ(polygonTags->values[p].x, groups[p]) << what;
            first += 4;
        }
        EXPECT_EQ(back.corners, corners) << what;
        ASSERT_NE(back.normalMap, nullptr);
        ASSERT_NE(back.uvMap, nullptr);
        ASSERT_EQ(back.normalMap->values.size(), corners.size()) << what;
        ASSERT_EQ(back.uvMap->indices.size(), corners.size()) << what;
        const size_t n = stored.corners.size();
        for (size_t c = 0; c < corners.size(); ++c) {
            EXPECT_EQ(back.normalMap->values[c].z, cornerTags[c]) << what;
            // Looks the value up through the index, so it does not matter how the values are kept.
            // For tag 5 of 13 corners the value must be 12 - 5 = 7.
            EXPECT_EQ(back.uvMap->values[back.uvMap->indices[c]].x, static_cast<float>(n - 1) - cornerTags[c]) << what;
        }
        EXPECT_EQ(back.triangleCount, 2 * groups.size()) << what;
        EXPECT_EQ(back.polygonCount, groups.size()) << what;
        EXPECT_EQ(back.cornerCount, corners.size()) << what;

        // The dropped polygons are gone for good: the read mesh writes and reads alike.
        std::vector<uint8_t> written;
        // Compared with its own second writing and not with the first block, which still contains
        // the small polygons.
        WritePlainMeshBlock(back, written);
        MeshData again;
        ASSERT_EQ(ReadPlainMeshBlock(again, written), MeshBlockResult::Ok) << what;
        std::vector<uint8_t> rewritten;
        WritePlainMeshBlock(again, rewritten);
        EXPECT_EQ(rewritten, written) << what;
    }
}

TEST(MeshBlock, DamagedBlocksAreRefusedAndLeaveTheMeshEmpty)
{
    using Tweak = std::function<void(Triangle&)>;
    // Each case changes the intact triangle in one respect. Some sizes are picked for 32-bit
    // arithmetic: 0x20000000 edges of 8 bytes and 0x40000000 corners of 4 bytes both come to 2^32,
    // which would wrap to 0. 0xFFFFFFF0 value bytes are a whole number of 24-byte positions, so
    // only their extent is wrong. INT32_MIN has no positive counterpart in 32 bits, so it must not
    // simply be negated.
    const std::pair<const char*, Tweak> cases[] = {
        {"huge map count", [](Triangle& t) { t.vertexMapCount = 0xFFFFFFFF; }},
        {"unknown tag", [](Triangle& t) { t.posTag = 0x12345678; }},
        {"indices on a direct map",
         [](Triangle& t) {
             // The indices are in range and match the vertex count, so their mere presence on a
             // direct map is what must be refused.
             t.posIndices = {0, 0, 0};
         }},
        {"value bytes beyond the data", [](Triangle& t) { t.posValueBytes = 0xFFFFFFF0; }},
        {"value bytes not whole values", [](Triangle& t) { t.posValueBytes = 71; }},
        {"four current maps",
         [](Triangle& t) {
             // The count and the GUIDs written agree, which leaves the number of slots itself as
             // the reason.
             t.slotCount = 4;
             t.slots.push_back(G(9));
         }},
        {"position slot names the normals", [](Triangle& t) { t.slots[0] = G(2); }},
        {"normal slot names the positions", [](Triangle& t) { t.slots[1] = G(1); }},
        {"edge end beyond the vertices", [](Triangle& t) { t.edges[1].second = 3; }},
        {"huge edge count", [](Triangle& t) { t.edgeCount = 0x20000000; }},
        {"polygon corners beyond the corners", [](Triangle& t) { t.polygonCounts = {4}; }},
        {"polygon count overflowing",
         [](Triangle& t) {
             // The two counts add up to more than 32 bits hold, so their running total must not be
             // kept in 32 bits.
             t.polygonCounts = {0xFFFFFFFF, 0xFFFFFFFF};
         }},
        {"corner count beyond the data", [](Triangle& t) { t.cornerCount = 0x40000000; }},
        {"corner reference 0", [](Triangle& t) { t.corners[1] = 0; }},
        {"corner beyond the edges", [](Triangle& t) { t.corners[2] = 4; }},
        {"negative corner beyond the edges", [](Triangle& t) { t.corners[2] = -4; }},
        {"most negative corner", [](Triangle& t) { t.corners[2] = INT32_MIN; }},
        {"texture index beyond the values", [](Triangle& t) { t.uvIndices[1] = 3; }},
        {"texture indices out of step", [](Triangle& t) { t.uvIndices.push_back(0); }},
        {"normals out of step with the corners", [](Triangle& t) { t.normals.pop_back(); }},
        {"positions out of step with a vertex map",
         [](Triangle& t) {
             // The byte count follows the shorter list, so the record itself is well formed. But
             // edges 1 and 2 still name vertex 2, which two positions no longer provide.
             t.positions.pop_back();
             t.posValueBytes = 48;
         }},
    };
    for (const auto& [what, tweak] : cases) {
        Triangle t;
        tweak(t);
        MeshData m;
        // Starts with a box, so that the emptiness checked below comes from the refused read and
        // not from a new object.
        m.AddBox({0, 0, 0}, {1, 1, 1}, 0);
        EXPECT_NE(ReadPlainMeshBlock(m, t.Plain()), MeshBlockResult::Ok) << what;
        EXPECT_TRUE(m.vertices.empty() && m.edges.empty() && m.polygons.empty() && m.corners.empty()) << what;
        EXPECT_TRUE(m.vertexMaps.empty() && m.cornerMaps.empty() && m.positionMap == nullptr) << what;
    }

    const std::vector<uint8_t> intact = Triangle().Plain();
    MeshData m;
    ASSERT_EQ(ReadPlainMeshBlock(m, intact), MeshBlockResult::Ok);
    // Cuts the block at each possible byte, so each field is once the first one missing. The first
    // pass also has to clear the mesh read just above.
    for (size_t length = 0; length < intact.size(); ++length) {
        EXPECT_EQ(ReadPlainMeshBlock(m, {intact.data(), length}), MeshBlockResult::Truncated) << length;
        EXPECT_TRUE(m.vertices.empty() && m.cornerMaps.empty());
    }

    std::vector<uint8_t> block;
    ASSERT_TRUE(tutil::LzmaCompress(intact, block));
    // Changes one byte near the start, in the middle and at the end. Any result but Ok is
    // accepted, because the damage may surface while expanding or only later in the tables.
    for (const size_t at : {size_t{0}, size_t{7}, block.size() / 2, block.size() - 1}) {
        std::vector<uint8_t> damaged = block;
        damaged[at] ^= 0x5A;
        MeshData d;
        const MeshBlockResult result = ReadMeshBlock(d, damaged);
        EXPECT_NE(result, MeshBlockResult::Ok) << at;
        EXPECT_TRUE(d.vertices.empty() && d.cornerMaps.empty()) << at;
    }
    block.resize(block.size() - 3);
    EXPECT_EQ(ReadMeshBlock(m, block), MeshBlockResult::Damaged);
}

// A version-0 plain block of triangles (0, 1, 2), one group per triangle.
std::vector<uint8_t> Version0(uint8_t normalsFlag, uint16_t uvFlag, uint16_t groups, uint64_t vertexCount = 3)
{
    Bytes o;
    // After the 40 header bytes come a zero byte, the normals flag, the texture flag and 48 more
    // zero bytes. Vertex, edge and polygon counts are 64 bits wide here, unlike in the current
    // layout.
    o.zeros(40).u8(0).u8(normalsFlag).u16(uvFlag).zeros(48).u64(vertexCount);
    const double positions[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    o.raw(positions, sizeof positions);
    o.u64(3).u32(0).u32(1).u32(1).u32(2).u32(2).u32(0);
    o.u16(groups);
    for (uint16_t g = 0; g < groups; ++g) {
        // One polygon of three corners, named by edge numbers from 1 as in the current layout.
        o.u64(1).u16(3).u32(1).u32(2).u32(3);
        // Only the value 1 puts normals into the block. They have lengths 2, 3 and 0, which shows
        // both the scaling to unit length and the zero case.
        if (normalsFlag == 1) {
            const float n[9] = {0, 0, 2, 0, 0, 3, 0, 0, 0};
            o.raw(n, sizeof n);
        }
        if (uvFlag != 0) {
            const float uv[6] = {0, 0, 1, 0, 0, 1};
            o.raw(uv, sizeof uv);
        }
    }
    return o.b;
}

// A version-0 plain block of the triangle's vertices and edges and one group of polygons
// of the given corner counts, their corners naming edges 1, 2 and 3 in turn.
std::vector<uint8_t> Version0Polygons(const std::vector<uint16_t>& counts)
{
    Bytes o;
    o.zeros(40).u8(0).u8(0).u16(0).zeros(48).u64(3);
    const double positions[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    o.raw(positions, sizeof positions);
    o.u64(3).u32(0).u32(1).u32(1).u32(2).u32(2).u32(0);
    // One group, then all corner counts, and only then the corners of all polygons. The two loops
    // must stay separate to keep that order.
    o.u16(1).u64(counts.size());
    for (uint16_t count : counts) o.u16(count);
    for (uint16_t count : counts) {
        // The edge numbers repeat after 3, so a polygon of four corners names 1, 2, 3, 1.
        for (uint16_t c = 0; c < count; ++c) o.u32(1 + c % 3);
    }
    return o.b;
}

TEST(MeshBlock, Version0KeepsPolygonsOfFewerThanThreeCornersAsNoTriangles)
{
    // Pairs the corner counts with the expected triangles, n - 2 for a polygon of n corners and
    // none below three: {1, 3, 2, 0, 4} gives 1 + 2 = 3. An unsigned n - 2 without that limit
    // would wrap for 0 and 1.
    const std::pair<std::vector<uint16_t>, uint32_t> cases[] = {
        {{0}, 0}, {{1}, 0}, {{2}, 0}, {{3, 0, 3}, 2}, {{1, 3, 2, 0, 4}, 3},
    };
    for (const auto& [counts, triangles] : cases) {
        const std::string what = ::testing::PrintToString(counts);
        MeshData m;
        ASSERT_EQ(ReadPlainMeshBlockVersion0(m, Version0Polygons(counts)), MeshBlockResult::Ok) << what;
        // Unlike the reader of the current layout, this one keeps small polygons and their corners
        // in the tables.
        ASSERT_EQ(m.polygons.size(), counts.size()) << what;
        uint32_t first = 0;
        for (size_t p = 0; p < counts.size(); ++p) {
            EXPECT_EQ(m.polygons[p].count, counts[p]) << what;
            EXPECT_EQ(m.polygons[p].first, first) << what;
            first += counts[p];
        }
        EXPECT_EQ(m.corners.size(), first) << what;
        EXPECT_EQ(m.cornerCount, first) << what;
        EXPECT_EQ(m.polygonCount, counts.size()) << what;
        EXPECT_EQ(m.triangleCount, triangles) << what;
    }
}

TEST(MeshBlock, Version0GroupsBecomePolygonGroupsWithFixedMaps)
{
    MeshData m;
    std::vector<uint8_t> block;
    ASSERT_TRUE(tutil::LzmaCompress(Version0(1, 1, 2), block));
    ASSERT_EQ(ReadMeshBlockVersion0(m, block), MeshBlockResult::Ok);
    ExpectConsistent(m);
    ASSERT_EQ(m.polygons.size(), 2u);
    EXPECT_EQ(m.polygons[0].group, 0);
    EXPECT_EQ(m.polygons[1].group, 1);
    EXPECT_EQ(m.polygons[0].first, 0u);
    EXPECT_EQ(m.polygons[1].first, 3u);
    EXPECT_EQ(m.triangleCount, 2u);
    ASSERT_NE(m.positionMap, nullptr);
    EXPECT_EQ(m.positionMap->values[1], (tvect::V3<double>{2, 0, 0}));
    ASSERT_NE(m.uvMap, nullptr);
    // Texture coordinates are stored per corner in this layout, so each corner gets a value of its
    // own and the indices simply count on across the groups.
    EXPECT_EQ(m.uvMap->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m.uvMap->values[4], (tvect::V2<float>{1, 0}));
    ASSERT_NE(m.normalMap, nullptr);
    EXPECT_EQ(m.normalMap->values[1], (tvect::V3<float>{0, 0, 1}));  // normalised
    EXPECT_EQ(m.normalMap->values[2], (tvect::V3<float>{0, 0, 0}));  // zero stays zero
    EXPECT_EQ(m.edges[0].poly0, 0u);
    // Both triangles use the same three edges, so edge 0 lists the first as poly0 and the second
    // as poly1.
    EXPECT_EQ(m.edges[0].poly1, 1u);

    MeshData other;
    // A normals flag of 2 comes with no normal data, so the reader must neither make a map nor
    // skip bytes for one.
    ASSERT_EQ(ReadPlainMeshBlockVersion0(other, Version0(2, 0, 1)), MeshBlockResult::Ok);
    EXPECT_EQ(other.normalMap, nullptr);
    EXPECT_EQ(other.uvMap, nullptr);
    EXPECT_TRUE(other.cornerMaps.empty());
}

TEST(MeshBlock, DamagedVersion0BlocksAreRefused)
{
    const std::vector<uint8_t> intact = Version0(1, 1, 2);
    for (size_t length = 0; length < intact.size(); ++length) {
        MeshData m;
        // Any refusal will do here, unlike for the current layout, where each cut must give
        // Truncated.
        EXPECT_NE(ReadPlainMeshBlockVersion0(m, {intact.data(), length}), MeshBlockResult::Ok) << length;
        EXPECT_TRUE(m.vertices.empty() && m.vertexMaps.empty() && m.cornerMaps.empty()) << length;
    }
    std::vector<uint8_t> hugeVertices = Version0(0, 0, 1, 0x0000000100000003ull);  // low half 3: fine
    MeshData m;
    EXPECT_EQ(ReadPlainMeshBlockVersion0(m, hugeVertices), MeshBlockResult::Ok);
    // Here the low half itself claims far more vertices than the block has bytes for, so the read
    // must end as truncated.
    hugeVertices = Version0(0, 0, 1, 0xFFFFFFFFull);
    EXPECT_EQ(ReadPlainMeshBlockVersion0(m, hugeVertices), MeshBlockResult::Truncated);
    std::vector<uint8_t> badCorner = Version0(0, 0, 1);
    // With both flags 0 nothing follows the corner numbers, so the fourth byte from the end is the
    // low byte of the last one.
    badCorner[badCorner.size() - 4] = 9;  // the last corner names edge 8 of 3
    EXPECT_EQ(ReadPlainMeshBlockVersion0(m, badCorner), MeshBlockResult::BadCorner);
    EXPECT_TRUE(m.vertices.empty());
}

TEST(MeshBlock, MeshItemReadsVersion0ForClassVersion0AndVersion1Otherwise)
{
    Mesh::Dress dress;
    EXPECT_EQ(dress.GetVersion(), 1);
    Mesh source;
    source.data.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    std::vector<uint8_t> block;
    std::vector<std::string> report;
    ASSERT_TRUE(dress.WriteExtraBinary(&source, block, report));
    EXPECT_EQ(report.size(), 2u);

    Mesh current;
    // The fourth argument is the stored class version and selects the reader: 0 for the old
    // layout, 1 for the current one.
    ASSERT_TRUE(dress.ReadExtraBinary(&current, block.data(), block.size(), 1, 0));
    EXPECT_EQ(current.TriangleCount(), 12u);
    Box box;
    ASSERT_TRUE(current.GetBounds(box));
    EXPECT_EQ(box.max, (tvect::V3<double>{1, 2, 3}));
    EXPECT_EQ(current.data.positionMap->guid, source.data.positionMap->guid);

    Mesh old;
    // A current block read under version 0 must fail and leave the mesh empty. The same item then
    // takes a real version-0 block.
    EXPECT_FALSE(dress.ReadExtraBinary(&old, block.data(), block.size(), 0, 0));  // not a version-0 block
    EXPECT_TRUE(old.data.vertices.empty());
    std::vector<uint8_t> version0;
    ASSERT_TRUE(tutil::LzmaCompress(Version0(0, 0, 1), version0));
    ASSERT_TRUE(dress.ReadExtraBinary(&old, version0.data(), version0.size(), 0, 0));
    EXPECT_EQ(old.TriangleCount(), 1u);
}

// In a child with its address space capped: 0 when the mesh block writer and the mesh
// item's hook both report the failed compression, with no block and one report line.
int WriteWithoutMemory()
{
    Mesh mesh;
    mesh.data.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    std::vector<uint8_t> plain;
    WritePlainMeshBlock(mesh.data, plain);
    // The expected text is put together before the cap, while memory can still be had.
    const std::string expected = "Mesh compression failed for " + std::to_string(plain.size()) + " bytes of mesh data";
    Mesh::Dress dress;
    // Both blocks start with ten bytes, so finding them empty afterwards shows that the failed
    // writers cleared them.
    std::vector<uint8_t> block(10, 1), hooked(10, 1);
    std::vector<std::string> report, hookReport;
    // Each step has its own exit code, from 10 to 14, because the code is all the parent process
    // gets to see.
    if (!tsltest::CapAddressSpace()) return 10;
    const bool written = WriteMeshBlock(mesh.data, block, report);
    const bool hookWritten = dress.WriteExtraBinary(&mesh, hooked, hookReport);
    // The cap is lifted before the results are compared, because building the expected report list
    // allocates again.
    if (!tsltest::LiftAddressSpaceCap()) return 11;
    if (written || hookWritten) return 12;
    if (!block.empty() || !hooked.empty()) return 13;
    if (report != std::vector<std::string>{expected} || hookReport != report) return 14;
    return 0;
}

// Meshes from empty to several 64 KiB steps of every table, with indexed and direct maps.
using MeshMaker = std::function<void(MeshData&)>;
const std::pair<const char*, MeshMaker> kStreamedMeshes[] = {
    {"empty", [](MeshData&) {}},
    {"box",
     [](MeshData& m) {
         m.AddBox({0, 0, 0}, {1, 2, 3}, 0);
     }},
    {"grid of 12000 triangles", [](MeshData& m) { AddGrid(m, 60, 100, true); }},
    {"grid of quads with normals and texture coordinates",
     [](MeshData& m) {
         // 4900 quads have 19600 corners, so the 12-byte normals alone take 235200 bytes, more
         // than three steps of 64 KiB.
         AddGrid(m, 70, 70);
         m.normalMap = m.AddMap<Map_Normal>(MapDomain::Corner);
         m.normalMap->ResizeValues(m.corners.size());
         for (size_t c = 0; c < m.corners.size(); ++c) m.normalMap->values[c] = {0, static_cast<float>(c % 7), 1};
         m.uvMap = m.AddMap<Map_UV_i>(MapDomain::Corner);
         // Four shared values for all corners, with the indices running 0 to 3 over and over: a
         // short value table beside a long index table.
         m.uvMap->ResizeValues(4);
         m.uvMap->AddIndices(m.corners.size());
         for (size_t c = 0; c < m.corners.size(); ++c) m.uvMap->indices[c] = static_cast<uint32_t>(c % 4);
     }},
};

TEST(MeshBlock, StreamedBlockIsTheOneCallCompressionOfThePlainBlock)
{
    for (const auto& [what, make] : kStreamedMeshes) {
        MeshData mesh;
        make(mesh);
        std::vector<uint8_t> plain;
        WritePlainMeshBlock(mesh, plain);
        std::vector<uint8_t> oneCall;
        ASSERT_TRUE(tutil::LzmaCompress(plain, oneCall)) << what;
        std::vector<uint8_t> streamed;
        std::vector<std::string> report;
        ASSERT_TRUE(WriteMeshBlock(mesh, streamed, report)) << what;
        // Equal bytes are required, not just equal contents after expanding, so feeding the
        // compressor in pieces must not influence its output.
        EXPECT_EQ(streamed, oneCall) << what;
        ASSERT_EQ(report.size(), 2u) << what;
        EXPECT_EQ(report[1], "Mesh data size: " + std::to_string(oneCall.size())) << what;
    }
}

TEST(MeshBlock, StreamedReadGivesThePlainReadsMesh)
{
    for (const auto& [what, make] : kStreamedMeshes) {
        MeshData mesh;
        make(mesh);
        std::vector<uint8_t> block;
        std::vector<std::string> report;
        ASSERT_TRUE(WriteMeshBlock(mesh, block, report)) << what;
        std::vector<uint8_t> plain;
        WritePlainMeshBlock(mesh, plain);
        MeshData fromPlain;
        ASSERT_EQ(ReadPlainMeshBlock(fromPlain, plain), MeshBlockResult::Ok) << what;
        MeshData streamed;
        ASSERT_EQ(ReadMeshBlock(streamed, block), MeshBlockResult::Ok) << what;
        std::vector<uint8_t> again;
        WritePlainMeshBlock(streamed, again);
        // Writing the mesh again and comparing bytes covers all stored tables at once. The
        // triangle count is compared separately, as it is not in the block.
        EXPECT_EQ(again, plain) << what;
        EXPECT_EQ(streamed.triangleCount, fromPlain.triangleCount) << what;
        EXPECT_EQ(streamed.polygons.size(), fromPlain.polygons.size()) << what;
        ExpectConsistent(streamed);
    }
}

// Every damage of the plain tables reads, once compressed, as the plain reader says.
TEST(MeshBlock, StreamedReadRefusesDamagedTablesAsThePlainRead)
{
    using Tweak = std::function<void(Triangle&)>;
    // "intact" is listed too, because each case is also read in shortened form.
    const std::pair<const char*, Tweak> cases[] = {
        {"intact", [](Triangle&) {}},
        {"huge map count", [](Triangle& t) { t.vertexMapCount = 0xFFFFFFFF; }},
        {"value bytes beyond the data", [](Triangle& t) { t.posValueBytes = 0xFFFFFFF0; }},
        {"huge edge count", [](Triangle& t) { t.edgeCount = 0x20000000; }},
        {"polygon corners beyond the corners", [](Triangle& t) { t.polygonCounts = {4}; }},
        {"polygon count overflowing",
         [](Triangle& t) {
             t.polygonCounts = {0xFFFFFFFF, 0xFFFFFFFF};
         }},
        {"corners claimed beyond what follows",
         [](Triangle& t) {
             // Five triangles claim 15 corners while three are stored, so the claim goes beyond
             // the rest of the data and not just beyond the corner list.
             t.polygonCounts = {3, 3, 3, 3, 3};
         }},
        {"corner count beyond the data", [](Triangle& t) { t.cornerCount = 0x40000000; }},
        {"corner beyond the edges", [](Triangle& t) { t.corners[2] = 4; }},
        {"texture indices out of step", [](Triangle& t) { t.uvIndices.push_back(0); }},
    };
    for (const auto& [what, tweak] : cases) {
        Triangle t;
        tweak(t);
        const std::vector<uint8_t> plain = t.Plain();
        // No bytes at all: the fuzz target's empty block, where the first read of the
        // streamed cursor moved bytes of an empty buffer.
        for (size_t length : {plain.size(), plain.size() - 1, plain.size() / 2, size_t{0}}) {
            const std::span<const uint8_t> head(plain.data(), length);
            MeshData fromPlain;
            // The plain reader's answer is the expectation, so no result is spelled out per case
            // and the two readers cannot drift apart unnoticed.
            const MeshBlockResult expected = ReadPlainMeshBlock(fromPlain, head);
            std::vector<uint8_t> block;
            // The shortened plain data is compressed as a whole, so expanding succeeds and the
            // fault is left for the table reader to find.
            ASSERT_TRUE(tutil::LzmaCompress(head, block));
            MeshData streamed;
            EXPECT_EQ(ReadMeshBlock(streamed, block), expected) << what << ", " << length << " bytes";
            EXPECT_EQ(streamed.vertices.size(), fromPlain.vertices.size()) << what;
            EXPECT_EQ(streamed.corners, fromPlain.corners) << what;
        }
    }
    MeshData none;
    // No compressed bytes at all is a different matter from a block that expands to nothing: there
    // is no LZMA data to begin with, hence Damaged.
    EXPECT_EQ(ReadMeshBlock(none, {}), MeshBlockResult::Damaged);
}

TEST(MeshBlockDeathTest, BlockThatCannotBeCompressedIsReportedAndNotHandedOn)
{
    if (!tsltest::kAllocationsCanFail) GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing";
    // In this style the child starts the program afresh and runs up to this statement, so it does
    // not inherit other threads in the middle of their work.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The capped writing happens in the child only, leaving the limits of the parent alone. _Exit
    // ends it without running static destructors and passes the function's result on as the exit
    // code.
    EXPECT_EXIT(std::_Exit(WriteWithoutMemory()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace t3d
