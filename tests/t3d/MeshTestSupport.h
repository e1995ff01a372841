// Test support for the mesh tests: a consistency check of mesh data and small builders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "t3d/MeshData.h"

namespace t3d::testing {

// Live counts, edge lists, edge sides, corner chains and map sizes agree.
inline void ExpectConsistent(const MeshData& m)
{
    // The counts are taken afresh from the tables. Deleted records keep their place there, so each
    // loop has to skip them.
    uint32_t vertices = 0, edges = 0, polygons = 0, corners = 0, triangles = 0;
    for (const VertexLinks& v : m.vertices) vertices += v.IsDeleted() ? 0 : 1;
    for (const MeshEdge& e : m.edges) edges += e.IsDeleted() ? 0 : 1;
    for (uint32_t p = 0; p < m.polygons.size(); ++p) {
        const MeshPolygon& poly = m.polygons[p];
        if (poly.IsDeleted()) continue;
        ++polygons;
        corners += poly.count;
        // A polygon of n corners makes n - 2 triangles, so a quad counts as 2. The test for more
        // than 2 also keeps the unsigned subtraction from wrapping around.
        triangles += poly.count > 2 ? poly.count - 2 : 0;
        for (uint32_t i = 0; i < poly.count; ++i) {
            const int32_t r = m.corners[poly.first + i];
            // The remainder takes the last corner back to the first, so the closing edge is
            // checked too.
            const int32_t next = m.corners[poly.first + (i + 1) % poly.count];
            const MeshEdge& e = m.edges[CornerEdge(r)];
            // This ends the whole check at the first deleted edge, while the other mismatches in
            // this loop are reported and the check goes on.
            ASSERT_FALSE(e.IsDeleted()) << "polygon " << p << " uses a deleted edge";
            EXPECT_TRUE(e.poly0 == p || e.poly1 == p) << "polygon " << p << " not on its edge";
            // The sign of a corner gives the direction along its edge. For an edge from 2 to 5, a
            // positive corner ends at 5 and a negative one at 2; the next corner must start at
            // that vertex.
            const uint32_t end = r > 0 ? e.to : e.from;
            EXPECT_EQ(end, m.CornerVertex(next)) << "corners of polygon " << p << " do not chain";
        }
    }
    EXPECT_EQ(m.vertexCount, vertices);
    EXPECT_EQ(m.edgeCount, edges);
    EXPECT_EQ(m.polygonCount, polygons);
    EXPECT_EQ(m.cornerCount, corners);
    EXPECT_EQ(m.triangleCount, triangles);

    for (uint32_t v = 0; v < m.vertices.size(); ++v) {
        std::vector<uint32_t> expected;
        // The expected list comes from scanning the whole edge table for every vertex, independent
        // of the stored lists. The cost is vertices times edges, acceptable for small test meshes.
        for (uint32_t e = 0; e < m.edges.size(); ++e) {
            if (!m.edges[e].IsDeleted() && (m.edges[e].from == v || m.edges[e].to == v)) expected.push_back(e);
        }
        std::vector<uint32_t> actual(m.vertices[v].list, m.vertices[v].list + m.vertices[v].count);
        // The scan finds edges in rising order, while a stored list may have any order, so it is
        // sorted before comparing. ExpectSameTables, in contrast, requires the order to match.
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected) << "edge list of vertex " << v;
    }
    // The order here must follow that of MapLists: vertex, edge, polygon and corner maps. Sizes
    // count deleted records too, because maps keep entries for them.
    const size_t sizes[4] = {m.vertices.size(), m.edges.size(), m.polygons.size(), m.corners.size()};
    const auto lists = m.MapLists();
    for (size_t l = 0; l < 4; ++l) {
        for (const std::unique_ptr<Map>& map : *lists[l]) {
            // An indexed map has one index per element, while its values can be shared or fewer,
            // so the indices are what must match the table.
            const size_t entries = map->IsIndexed() ? map->Indices()->size() : map->Size();
            EXPECT_EQ(entries, sizes[l]) << "map list " << l;
        }
    }
}

// Every table of `actual` equals that of `expected` field by field: the live counts, each
// vertex's edge list in order with its flags, each edge, polygon and corner, and each map's
// kind, entries and values (and GUID when sameGuids is set).
inline void ExpectSameTables(const MeshData& expected, const MeshData& actual, bool sameGuids = false)
{
    EXPECT_EQ(actual.vertexCount, expected.vertexCount);
    EXPECT_EQ(actual.edgeCount, expected.edgeCount);
    EXPECT_EQ(actual.polygonCount, expected.polygonCount);
    EXPECT_EQ(actual.triangleCount, expected.triangleCount);
    EXPECT_EQ(actual.cornerCount, expected.cornerCount);
    EXPECT_EQ(actual.needsCompaction, expected.needsCompaction);

    // The size checks before the loops are fatal, since each loop uses the expected size to index
    // the actual table.
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    for (size_t v = 0; v < expected.vertices.size(); ++v) {
        const VertexLinks& a = actual.vertices[v];
        const VertexLinks& e = expected.vertices[v];
        EXPECT_EQ(a.flags, e.flags) << "vertex " << v;
        // The lists are copied into vectors to compare their contents; the pointers of two meshes
        // would differ.
        EXPECT_EQ(std::vector<uint32_t>(a.list, a.list + a.count), std::vector<uint32_t>(e.list, e.list + e.count))
            << "edge list of vertex " << v;
    }
    ASSERT_EQ(actual.edges.size(), expected.edges.size());
    for (size_t i = 0; i < expected.edges.size(); ++i) {
        const MeshEdge& a = actual.edges[i];
        const MeshEdge& e = expected.edges[i];
        EXPECT_EQ(a.from, e.from) << "edge " << i;
        EXPECT_EQ(a.to, e.to) << "edge " << i;
        EXPECT_EQ(a.poly0, e.poly0) << "edge " << i;
        EXPECT_EQ(a.poly1, e.poly1) << "edge " << i;
        EXPECT_EQ(a.flags, e.flags) << "edge " << i;
    }
    ASSERT_EQ(actual.polygons.size(), expected.polygons.size());
    for (size_t i = 0; i < expected.polygons.size(); ++i) {
        const MeshPolygon& a = actual.polygons[i];
        const MeshPolygon& e = expected.polygons[i];
        EXPECT_EQ(a.first, e.first) << "polygon " << i;
        EXPECT_EQ(a.count, e.count) << "polygon " << i;
        EXPECT_EQ(a.group, e.group) << "polygon " << i;
        EXPECT_EQ(a.flags, e.flags) << "polygon " << i;
        EXPECT_EQ(a.HasNormal(), e.HasNormal()) << "polygon " << i;
        // A normal is compared only when both polygons have one, because the field says nothing
        // until it has been computed.
        if (a.HasNormal() && e.HasNormal()) {
            EXPECT_EQ(a.normal, e.normal) << "polygon " << i;
        }
    }
    EXPECT_EQ(actual.corners, expected.corners);

    const auto expectedLists = expected.MapLists();
    const auto actualLists = actual.MapLists();
    for (size_t l = 0; l < expectedLists.size(); ++l) {
        ASSERT_EQ(actualLists[l]->size(), expectedLists[l]->size()) << "map list " << l;
        for (size_t i = 0; i < expectedLists[l]->size(); ++i) {
            // The list entry is a pointer to a vector of owning pointers, hence the double
            // dereference.
            const Map& a = *(*actualLists[l])[i];
            const Map& e = *(*expectedLists[l])[i];
            EXPECT_EQ(a.tag, e.tag) << "map " << i << " of list " << l;
            if (sameGuids) {
                EXPECT_EQ(a.guid, e.guid) << "map " << i << " of list " << l;
            }
            // Both sizes must be equal before the bytes are compared: std::equal takes its length
            // from the first range alone and would read past the end of a smaller second one.
            ASSERT_EQ(a.Size(), e.Size()) << "map " << i << " of list " << l;
            ASSERT_EQ(a.ValueSize(), e.ValueSize()) << "map " << i << " of list " << l;
            // The comparison is bytewise, stricter than comparing numbers: 0.0 and -0.0 count as
            // different, while identical NaN patterns count as equal.
            EXPECT_TRUE(std::equal(a.ValueBytes(), a.ValueBytes() + a.Size() * a.ValueSize(), e.ValueBytes()))
                << "values of map " << i << " of list " << l;
            ASSERT_EQ(a.IsIndexed(), e.IsIndexed());
            if (a.IsIndexed()) {
                EXPECT_EQ(*a.Indices(), *e.Indices()) << "indices of map " << i << " of list " << l;
            }
        }
    }
    // Two meshes own separate map objects, so their current maps are matched by being set or unset
    // and by tag, not by address. A fatal check in here leaves only the lambda.
    const auto sameMap = [&](const Map* a, const Map* e) {
        ASSERT_EQ(a == nullptr, e == nullptr);
        if (a != nullptr) {
            EXPECT_EQ(a->tag, e->tag);
        }
    };
    sameMap(actual.positionMap, expected.positionMap);
    sameMap(actual.uvMap, expected.uvMap);
    sameMap(actual.normalMap, expected.normalMap);
}

// A rows x columns grid of unit quads in the XY plane, vertex (i, j) = i * (columns + 1) + j.
inline void AddGrid(MeshData& m, uint32_t rows, uint32_t columns, bool triangles = false)
{
    // An existing position map is reused, so a grid can be added to a mesh that already has
    // vertices.
    if (m.positionMap == nullptr) m.positionMap = m.AddMap<Map_Pos>(MapDomain::Vertex);
    // Vertex numbers start after those already present. With an empty mesh and 4 columns, at(1, 2)
    // is 0 + 1 * 5 + 2 = 7.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // Both loops include the upper bound, because n cells need n + 1 lines of vertices.
    for (uint32_t i = 0; i <= rows; ++i) {
        for (uint32_t j = 0; j <= columns; ++j) m.AddVertex({static_cast<double>(j), static_cast<double>(i), 0});
    }
    const auto at = [&](uint32_t i, uint32_t j) { return base + i * (columns + 1) + j; };
    for (uint32_t i = 0; i < rows; ++i) {
        for (uint32_t j = 0; j < columns; ++j) {
            if (triangles) {
                // The cell is cut from its lower left to its upper right corner. Both halves run
                // counterclockwise, so they face +Z like the quads and use the diagonal in
                // opposite directions.
                const uint32_t a[3] = {at(i, j), at(i, j + 1), at(i + 1, j + 1)};
                const uint32_t b[3] = {at(i, j), at(i + 1, j + 1), at(i + 1, j)};
                m.AddPolygon(a);
                m.AddPolygon(b);
            } else {
                const uint32_t q[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
                m.AddPolygon(q);
            }
        }
    }
}

// Vertices at the given positions, with a current position map.
inline void AddVertices(MeshData& m, std::initializer_list<tvect::V3<double>> points)
{
    // This happens even for an empty list, so a caller can use that to get a position map and add
    // its vertices later.
    if (m.positionMap == nullptr) m.positionMap = m.AddMap<Map_Pos>(MapDomain::Vertex);
    for (const auto& p : points) m.AddVertex(p);
}

// Lists a polygon's vertices in corner order by resolving each signed edge reference. A polygon
// without corners gives an empty list.
inline std::vector<uint32_t> PolygonVertices(const MeshData& m, uint32_t p)
{
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < m.polygons[p].count; ++i) v.push_back(m.CornerVertex(m.corners[m.polygons[p].first + i]));
    return v;
}

}  // namespace t3d::testing
