// Building in bulk against building one by one: over a corpus of meshes (grids, a cube,
// fans, edges of three and more polygons, refused and degenerate faces, faces repeating a
// vertex, isolated and deleted vertices, a random soup and the model fixtures' faces),
// AddVertices and AddPolygons give the same tables as AddVertex and AddPolygon, and so do
// the adjacency rebuild and the copy of a display copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "t3d/MeshData.h"
#include "t3d/MeshSubdivide.h"
#include "tests/t3d/MeshTestSupport.h"

namespace t3d {
namespace {

using testing::ExpectConsistent;
using testing::ExpectSameTables;

struct Corpus {
    std::string name;
    std::vector<tvect::V3<double>> positions;
    std::vector<std::vector<uint32_t>> faces;
    std::vector<uint32_t> deletedVertices;  // deleted before the faces go in
};

std::vector<tvect::V3<double>> Points(uint32_t n)
{
    std::vector<tvect::V3<double>> p;
    for (uint32_t i = 0; i < n; ++i) p.push_back({static_cast<double>(i), static_cast<double>(i * i % 7), 0.5 * i});
    return p;
}

Corpus Grid(uint32_t rows, uint32_t columns, bool triangles)
{
    Corpus c{triangles ? "triangle grid" : "quad grid", Points((rows + 1) * (columns + 1)), {}, {}};
    const auto at = [&](uint32_t i, uint32_t j) { return i * (columns + 1) + j; };
    for (uint32_t i = 0; i < rows; ++i) {
        for (uint32_t j = 0; j < columns; ++j) {
            if (triangles) {
                c.faces.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
                c.faces.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
            } else {
                c.faces.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
            }
        }
    }
    return c;
}

// A centre with `spokes` triangles around it (degrees past every step of the capacity
// rule), closed or open.
Corpus Fan(uint32_t spokes, bool closed)
{
    Corpus c{closed ? "closed fan" : "open fan", Points(spokes + 2), {}, {}};
    const uint32_t rim = closed ? spokes : spokes + 1;
    for (uint32_t i = 0; i < spokes; ++i) c.faces.push_back({0, 1 + i, 1 + (i + 1) % rim});
    return c;
}

// Faces of 3 to 5 vertices drawn from a few vertices: most pairs are shared by several
// faces, many faces are refused.
Corpus Soup()
{
    Corpus c{"random soup", Points(9), {}, {}};
    uint32_t state = 12345;
    const auto next = [&state](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (int f = 0; f < 300; ++f) {
        std::vector<uint32_t> face(3 + next(3));
        for (uint32_t& v : face) v = next(9);
        c.faces.push_back(face);
    }
    return c;
}

// The vertices and faces of a model fixture in the OBJ-like text formats ("v x y z",
// "f i j k ..." with 1-based, possibly negative, indices before any "/").
Corpus Fixture(const std::filesystem::path& path)
{
    Corpus c{path.filename().string(), {}, {}, {}};
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            tvect::V3<double> p{};
            if (words >> p.x >> p.y >> p.z) c.positions.push_back(p);
        } else if (kind == "f") {
            std::vector<uint32_t> face;
            for (std::string word; words >> word;) {
                try {
                    const long index = std::stol(word.substr(0, word.find('/')));
                    const long zeroBased = index < 0 ? static_cast<long>(c.positions.size()) + index : index - 1;
                    face.push_back(static_cast<uint32_t>(zeroBased));
                } catch (const std::exception&) {
                    face.push_back(kInvalidIndex);
                }
            }
            c.faces.push_back(face);
        }
    }
    return c;
}

std::vector<Corpus> AllCases()
{
    std::vector<Corpus> cases = {Grid(4, 5, false), Grid(3, 6, true), Fan(40, true), Fan(25, false), Soup()};
    cases.push_back(
        {"cube", Points(8), {{1, 2, 3, 0}, {3, 7, 4, 0}, {4, 5, 1, 0}, {7, 6, 5, 4}, {3, 2, 6, 7}, {2, 1, 5, 6}}, {}});
    cases.push_back({"one edge of five triangles both ways",
                     Points(7),
                     {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {1, 0, 5}, {0, 1, 6}},
                     {}});
    cases.push_back(
        {"one triangle three times and reversed", Points(3), {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {2, 1, 0}}, {}});
    cases.push_back({"faces repeating a vertex",
                     Points(6),
                     {{0, 1, 2, 0, 1, 3}, {0, 1, 2, 0, 3, 4}, {1, 0, 5}, {4, 3, 2, 5, 3, 1}},
                     {}});
    cases.push_back({"refused and degenerate faces",
                     Points(6),
                     {{},
                      {0},
                      {0, 1},
                      {0, 1, 2},
                      {0, 1, 0, 2},
                      {0, 1, 2, 0},
                      {0, 1, 1, 2},
                      {0, 0, 1},
                      {2, 1, 9},
                      {1, 2, 5},
                      {2, 1, 4},
                      {0, 2, 1, 3}},
                     {5}});
    cases.push_back({"isolated vertices", Points(12), {{3, 7, 9}, {9, 7, 11, 10}}, {}});
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TSL_TEST_DATA) / "models")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".obj" || extension == ".tiny") cases.push_back(Fixture(entry.path()));
    }
    return cases;
}

// A mesh with the case's vertices and with maps in every list, so that the building grows
// each of them.
void StartMesh(MeshData& m, const Corpus& c, bool inBulk)
{
    m.positionMap = m.AddMap<Map_Pos>(MapDomain::Vertex);
    m.AddMap<Map_Normal>(MapDomain::Edge);
    m.AddMap<Map_Normal>(MapDomain::Polygon);
    m.uvMap = m.AddMap<Map_UV_i>(MapDomain::Corner);
    if (inBulk) {
        ASSERT_TRUE(m.AddVertices(c.positions));
    } else {
        for (const auto& p : c.positions) ASSERT_TRUE(m.AddVertex(p));
    }
    for (uint32_t v : c.deletedVertices) ASSERT_TRUE(m.DeleteVertex(v, false, false));
}

std::vector<uint32_t> AddOneByOne(MeshData& m, const std::vector<std::vector<uint32_t>>& faces)
{
    std::vector<uint32_t> answers;
    for (const auto& face : faces) answers.push_back(m.AddPolygon(face));
    return answers;
}

std::vector<uint32_t> AddInBulk(MeshData& m, const std::vector<std::vector<uint32_t>>& faces)
{
    std::vector<uint32_t> sizes, lists;
    for (const auto& face : faces) {
        sizes.push_back(static_cast<uint32_t>(face.size()));
        lists.insert(lists.end(), face.begin(), face.end());
    }
    return m.AddPolygons(sizes, lists);
}

TEST(MeshBulkBuild, GivesTheTablesOfBuildingOneByOne)
{
    for (const Corpus& c : AllCases()) {
        SCOPED_TRACE(c.name);
        MeshData one, bulk;
        StartMesh(one, c, false);
        StartMesh(bulk, c, true);
        const std::vector<uint32_t> oneAnswers = AddOneByOne(one, c.faces);
        EXPECT_EQ(AddInBulk(bulk, c.faces), oneAnswers);
        ExpectSameTables(one, bulk);
        ExpectConsistent(bulk);
    }
}

TEST(MeshBulkBuild, CorpusReachesEveryRule)
{
    // The corpus is only a test of the bulk building if one by one it refuses faces, puts
    // a third polygon on an edge of its own and runs faces against their edges.
    bool refused = false, ownEdgeForAThird = false, against = false, repeatedPair = false;
    for (const Corpus& c : AllCases()) {
        MeshData m;
        StartMesh(m, c, false);
        for (uint32_t answer : AddOneByOne(m, c.faces)) refused = refused || answer == kInvalidIndex;
        for (int32_t r : m.corners) against = against || r < 0;
        for (const MeshEdge& e : m.edges)
            repeatedPair = repeatedPair || (e.poly0 == e.poly1 && e.poly0 != kInvalidIndex);
        for (size_t i = 0; i < m.edges.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                const MeshEdge &a = m.edges[i], &b = m.edges[j];
                ownEdgeForAThird = ownEdgeForAThird || (std::min(a.from, a.to) == std::min(b.from, b.to) &&
                                                        std::max(a.from, a.to) == std::max(b.from, b.to));
            }
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(ownEdgeForAThird);
    EXPECT_TRUE(against);
    EXPECT_TRUE(repeatedPair);  // a face that runs along the same pair twice takes both sides
}

TEST(MeshBulkBuild, FacesOnVerticesWithEdgesAndLaterSourcesMatchOneByOne)
{
    for (const Corpus& c : AllCases()) {
        SCOPED_TRACE(c.name);
        const size_t half = c.faces.size() / 2;
        const std::vector<std::vector<uint32_t>> front(c.faces.begin(), c.faces.begin() + half);
        const std::vector<std::vector<uint32_t>> back(c.faces.begin() + half, c.faces.end());

        // The second half meets the edges of the first on shared vertices.
        MeshData one, mixed;
        StartMesh(one, c, false);
        StartMesh(mixed, c, true);
        std::vector<uint32_t> oneAnswers = AddOneByOne(one, c.faces);
        std::vector<uint32_t> mixedAnswers = AddOneByOne(mixed, front);
        const std::vector<uint32_t> rest = AddInBulk(mixed, back);
        mixedAnswers.insert(mixedAnswers.end(), rest.begin(), rest.end());
        EXPECT_EQ(mixedAnswers, oneAnswers);
        ExpectSameTables(one, mixed);

        // A second source on vertices of its own after a first one, as a loader adds them.
        MeshData twiceOne, twiceBulk;
        StartMesh(twiceOne, c, false);
        StartMesh(twiceBulk, c, true);
        AddOneByOne(twiceOne, c.faces);
        AddInBulk(twiceBulk, c.faces);
        const auto base = static_cast<uint32_t>(c.positions.size());
        std::vector<std::vector<uint32_t>> shifted = c.faces;
        for (auto& face : shifted) {
            for (uint32_t& v : face) v = v < base ? v + base : v;
        }
        for (const auto& p : c.positions) twiceOne.AddVertex(p);
        twiceBulk.AddVertices(c.positions);
        oneAnswers = AddOneByOne(twiceOne, shifted);
        EXPECT_EQ(AddInBulk(twiceBulk, shifted), oneAnswers);
        ExpectSameTables(twiceOne, twiceBulk);
        ExpectConsistent(twiceBulk);
    }
}

// Lists built in bulk share one block; edits that grow, shrink, move and copy them must
// behave as on lists of their own (the sanitizer build checks the blocks).
TEST(MeshBulkBuild, EditsOfBulkBuiltListsMatchEditsOfListsBuiltOneByOne)
{
    for (const Corpus& c : AllCases()) {
        SCOPED_TRACE(c.name);
        MeshData one, bulk;
        StartMesh(one, c, false);
        StartMesh(bulk, c, true);
        AddOneByOne(one, c.faces);
        AddInBulk(bulk, c.faces);
        for (MeshData* m : {&one, &bulk}) {
            // Faces again on the same vertices: every list outgrows the room it was given.
            AddOneByOne(*m, c.faces);
            for (uint32_t v = 0; v < m->vertices.size(); v += 3) m->DeleteVertex(v, true, true);
            m->Compact(true);
        }
        ExpectSameTables(one, bulk);
        MeshData copy;
        copy.Assign(bulk);
        bulk.RebuildAdjacency();
        bulk.Clear();
        ExpectSameTables(one, copy);
        ExpectConsistent(copy);
    }
}

TEST(MeshBulkBuild, FacesRunningPastTheVertexListsAreRefused)
{
    MeshData one, bulk;
    const Corpus c{"short lists", Points(5), {{0, 1, 2}}, {}};
    StartMesh(one, c, false);
    StartMesh(bulk, c, true);
    AddOneByOne(one, c.faces);
    const uint32_t sizes[] = {3, 4, 3};
    const uint32_t lists[] = {0, 1, 2, 2, 3};
    EXPECT_EQ(bulk.AddPolygons(sizes, lists), (std::vector<uint32_t>{0, kInvalidIndex, kInvalidIndex}));
    ExpectSameTables(one, bulk);
}

TEST(MeshBulkBuild, AddVerticesNeedsAPositionMap)
{
    MeshData m;
    const tvect::V3<double> p[] = {{1, 2, 3}};
    EXPECT_FALSE(m.AddVertices(p));
    EXPECT_FALSE(m.AddVertices(size_t{2}));
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_EQ(m.vertexCount, 0u);
}

// The reader's case: the tables as stored, fresh vertex records, no sides on the edges.
TEST(MeshBulkBuild, RebuildingAdjacencyGivesTheBuiltListsAndSides)
{
    for (const Corpus& c : AllCases()) {
        SCOPED_TRACE(c.name);
        MeshData built;
        StartMesh(built, c, false);
        AddOneByOne(built, c.faces);
        MeshData read;
        read.Assign(built);
        for (VertexLinks& v : read.vertices) {
            const uint8_t flags = v.flags;
            v = VertexLinks();
            v.flags = flags;
        }
        for (MeshEdge& e : read.edges) e.poly0 = e.poly1 = kInvalidIndex;
        read.RebuildAdjacency();
        ExpectSameTables(built, read, true);
    }
}

TEST(MeshBulkBuild, AssignCopiesEveryTableOverAnyFormerContent)
{
    const std::vector<Corpus> cases = AllCases();
    MeshData copy;  // assigned over and over: each time over the case before
    for (const Corpus& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData source;
        StartMesh(source, c, false);
        AddOneByOne(source, c.faces);
        source.RebuildNormals(0.5);
        copy.Assign(source);
        ExpectSameTables(source, copy, true);
        EXPECT_NE(copy.positionMap, source.positionMap);
        for (size_t v = 0; v < source.vertices.size(); ++v) {
            if (source.vertices[v].count != 0) {
                EXPECT_NE(copy.vertices[v].list, source.vertices[v].list);
            }
        }
        // Again over its own former self, as a display copy is rebuilt.
        copy.Assign(source);
        ExpectSameTables(source, copy, true);
    }
}

// The refined mesh is what AddPolygon builds from the refined faces one by one, also where
// three refined faces meet at an edge (each third one gets an edge of its own).
TEST(MeshBulkBuild, SubdivisionResultEqualsBuildingItsFacesOneByOne)
{
    std::vector<Corpus> cases = {Grid(3, 4, false), Grid(30, 40, false), Fan(7, true), Fan(5, false)};
    cases.push_back(
        {"cube", Points(8), {{1, 2, 3, 0}, {3, 7, 4, 0}, {4, 5, 1, 0}, {7, 6, 5, 4}, {3, 2, 6, 7}, {2, 1, 5, 6}}, {}});
    cases.push_back({"three quads on one edge", Points(8), {{0, 1, 2, 3}, {1, 0, 4, 5}, {0, 1, 6, 7}}, {}});
    for (const Corpus& c : cases) {
        for (int level : {0, 1, 2, 3}) {
            SCOPED_TRACE(c.name + " at level " + std::to_string(level));
            MeshData m;
            m.positionMap = m.AddMap<Map_Pos>(MapDomain::Vertex);
            for (const auto& p : c.positions) m.AddVertex(p);
            AddOneByOne(m, c.faces);
            ASSERT_TRUE(SubdivideMesh(m, level));

            MeshData expected;
            expected.positionMap = expected.AddMap<Map_Pos>(MapDomain::Vertex);
            for (const auto& p : m.positionMap->values) expected.AddVertex(p);
            for (uint32_t p = 0; p < m.polygons.size(); ++p)
                EXPECT_NE(expected.AddPolygon(testing::PolygonVertices(m, p)), kInvalidIndex);
            ExpectSameTables(expected, m);
            std::set<std::pair<uint32_t, uint32_t>> pairs;
            for (const MeshEdge& e : m.edges) pairs.insert(std::minmax(e.from, e.to));
            if (c.faces.size() == 3) {
                EXPECT_LT(pairs.size(), m.edges.size()) << "no pair with an edge of its own";
            }
        }
    }
}

}  // namespace
}  // namespace t3d
