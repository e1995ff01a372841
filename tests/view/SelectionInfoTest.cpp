// The selection info panel: its place and title, the scene block, the mesh block with the
// names of the maps' tags, the vertex, edge and polygon blocks with their selections, the
// edge flow and the group read as unsigned, the meshes of the selected locators, the bound
// on the lines of a frame for a mesh of a million triangles, and the panel drawn for real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "t3d/MeshData.h"
#include "tests/view/MeshViewFixture.h"
#include "view/SelectionInfoWidget.h"
#include "view/ViewWidgets.h"

namespace {

using tegl::InfoLine;
using tegl::SelectionInfoMesh;

// Drops the section flag of each line, so a whole block can be compared with a plain list of
// strings.
std::vector<std::string> Texts(const std::vector<InfoLine>& lines)
{
    std::vector<std::string> texts;
    for (const InfoLine& line : lines) texts.push_back(line.text);
    return texts;
}

// Fixes the scene counts at 2, 3, 4 and 5, which kSceneBlock repeats, so a test varies only the
// meshes, the mode and the line limit.
std::vector<std::string> LinesOf(const std::vector<SelectionInfoMesh>& meshes, int16_t mode,
                                 size_t limit = tegl::kSelectionInfoLineLimit)
{
    return Texts(tegl::SelectionInfoLines({2, 3, 4, 5}, meshes, mode, limit));
}

// Tied to the counts in LinesOf: change one without the other and each test that goes through
// AfterSceneBlock fails. Four different numbers make a swapped pair of counts show up.
const std::vector<std::string> kSceneBlock = {"-------- SCENE INFO --------", "Num Locators: 2", "Num meshes: 3",
                                              "Num materials: 4", "Num textures: 5"};

// Checks that the list opens with the scene block and returns the rest, so the indices in the
// tests count from the heading of the mode's own block. The checks are EXPECTs because gtest's
// ASSERT macros need a function returning void.
std::vector<std::string> AfterSceneBlock(const std::vector<std::string>& lines)
{
    EXPECT_GE(lines.size(), kSceneBlock.size());
    EXPECT_TRUE(std::equal(kSceneBlock.begin(), kSceneBlock.end(), lines.begin()));
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(kSceneBlock.size(), lines.size())), lines.end()};
}

// A unit square in z = 0 (vertices 0..3 counter-clockwise) and a second square beside it
// sharing the edge from vertex 1 to vertex 2.
void TwoSquares(t3d::MeshData& data, bool sameDirectionOnTheSharedEdge)
{
    data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    for (const tvect::V3<double>& p :
         {tvect::V3<double>{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}})
        data.AddVertex(p);
    const std::vector<uint32_t> first{0, 1, 2, 3};
    // The first square runs along the shared edge from 1 to 2. {1, 4, 5, 2} closes from 2 back to
    // 1, the opposite way, and stays counter-clockwise; {1, 2, 5, 4} runs from 1 to 2 again and is
    // clockwise. Either way there are 4 + 4 - 1 = 7 edges and 8 corners.
    const std::vector<uint32_t> second =
        sameDirectionOnTheSharedEdge ? std::vector<uint32_t>{1, 2, 5, 4} : std::vector<uint32_t>{1, 4, 5, 2};
    // The order matters: the tests address the first square as polygon 0 and the second as polygon
    // 1.
    data.AddPolygon(first);
    data.AddPolygon(second);
}

TEST(SelectionInfo, ThePanelSitsAtThirtyAndIsTitledSelectionInfo)
{
    tegl::Widget_SelectionInfo panel;
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{30, 30, 330, 430}));
    panel.UpdateTitle();
    EXPECT_EQ(panel.title, "Selection Info");
}

TEST(SelectionInfo, TheSceneBlockAloneInMaterialMode)
{
    // Modes 0, 2, 3 and 4 add a block of their own in the other tests; 1 and values outside that
    // range, here 5 and -1, must add nothing.
    for (const int16_t mode : {1, 5, -1}) EXPECT_EQ(LinesOf({}, mode), kSceneBlock) << mode;
    const std::vector<InfoLine> lines = tegl::SelectionInfoLines({2, 3, 4, 5}, {}, 1, 256);
    for (const InfoLine& line : lines) EXPECT_TRUE(line.section) << line.text << ": a section step after each";
}

TEST(SelectionInfo, TheMeshBlockCountsTheElementsAndNamesTheMaps)
{
    t3d::MeshData data;
    TwoSquares(data, false);
    auto* uv = data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
    // One index for each of the 8 corners but only 3 values, so the index line and the value line
    // of the UV map must show different numbers.
    uv->indices.assign(8, 0);
    uv->values.resize(3);
    data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner)->values.resize(8);
    struct Tagged {
        uint32_t tag;
        size_t values;
    };
    // "offs", "none" and a tag of no name.
    for (const Tagged& t : {Tagged{0x6F666673u, 2}, Tagged{0x6E6F6E65u, 1}, Tagged{0x61626364u, 0}}) {
        // All three are normal maps by class and differ only in the tag written afterwards, so the
        // expected names prove that the type line follows the tag and not the class.
        t3d::Map_Normal* map = data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner);
        map->tag = t.tag;
        map->values.resize(t.values);
    }
    // Each map takes exactly three lines; a map without indices keeps an empty line in the middle.
    // The position map is not among the 5 counted: those are the UV map, the untagged normal map
    // and the three tagged ones.
    const std::vector<std::string> expected = {
        "-------- MESH INFO --------",
        "Selected MESHES: 1",
        "Mesh Locator: Loc A",
        "Num vertices: 6",
        "Num edges: 7",
        "Num polygons: 2",
        "Num pv: 8",
        "MAPS",
        " Num vMaps: 5",
        " map type: UV",
        " map index num: 8",
        " map value num: 3",
        " map type: Normal",
        "",  // not indexed
        " map value num: 8",
        " map type: Offset",
        "",
        " map value num: 2",
        " map type: Undefined",
        "",
        " map value num: 1",
        " map type: ",
        "",
        " map value num: 0",
    };
    EXPECT_EQ(AfterSceneBlock(LinesOf({{&data, "Loc A"}}, 0)), expected);

    // A mesh whose shown part is hidden has its locator line alone; none selected: the count 0.
    EXPECT_EQ(AfterSceneBlock(LinesOf({{nullptr, "Hidden"}}, 0)),
              (std::vector<std::string>{"-------- MESH INFO --------", "Selected MESHES: 1", "Mesh Locator: Hidden"}));
    EXPECT_EQ(AfterSceneBlock(LinesOf({}, 0)),
              (std::vector<std::string>{"-------- MESH INFO --------", "Selected MESHES: 0"}));
}

TEST(SelectionInfo, VerticesAreAllListedUntilSomeAreSelected)
{
    t3d::MeshData data;
    TwoSquares(data, false);
    std::vector<std::string> lines = AfterSceneBlock(LinesOf({{&data, "Loc"}}, 2));
    ASSERT_EQ(lines.size(), 3u + 6u);
    EXPECT_EQ(lines[0], "-------- VERTEX INFO --------");
    EXPECT_EQ(lines[1], "Mesh Locator: Loc");
    EXPECT_EQ(lines[2], "Selected Verts: 6 (all)");
    // Only the start of the line is compared, since the edge ids after it depend on the order in
    // which the mesh numbers its edges. Vertex 0 is a corner of the first square alone, hence two
    // edges.
    EXPECT_EQ(lines[3].rfind("Id: 0   edge num:2   pos:0,0,0   edges:", 0), 0u) << lines[3];

    // One selected vertex is enough to switch from listing all to listing the selection. Vertex 4
    // is selected as well, so a count of 2 would mean the deleted flag was ignored.
    data.vertices[1].flags |= t3d::kSelectedFlag;
    data.vertices[4].flags |= t3d::kSelectedFlag | t3d::kDeletedFlag;  // deleted: never listed
    lines = AfterSceneBlock(LinesOf({{&data, "Loc"}}, 2));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Selected Verts: 1");
    // Vertex 1 lies on the edges to 0, 2 and 4. The expected text is built from its own link list,
    // so the test holds for any numbering of the edges but does require the list's order.
    const t3d::VertexLinks& v = data.vertices[1];
    std::string edges;
    for (uint32_t k = 0; k < v.count; ++k) edges += (k ? "," : "") + std::to_string(v.list[k]);
    EXPECT_EQ(lines[3], "Id: 1   edge num:" + std::to_string(v.count) + "   pos:1,0,0   edges:" + edges);
}

TEST(SelectionInfo, EdgesShowTheirPolygonsAndAFlowThatRunsTheSameWay)
{
    struct Case {
        bool sameDirection;
        bool reversedMark;
    };
    // Neighbours that run along their common edge in opposite directions agree in flow and get no
    // mark; the same direction in both puts the mark on that one edge.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        t3d::MeshData data;
        TwoSquares(data, c.sameDirection);
        const std::vector<std::string> lines = AfterSceneBlock(LinesOf({{&data, "Loc"}}, 3));
        ASSERT_EQ(lines.size(), 3u + 7u);
        EXPECT_EQ(lines[2], "Selected Edges: 7 (all)");
        size_t shared = 0, marked = 0;
        for (size_t i = 3; i < lines.size(); ++i) {
            // An edge without a second polygon has nothing to compare its direction with, so it
            // must never carry the mark. Of the 7 edges only the one between vertices 1 and 2 has
            // both polygons.
            const bool single = lines[i].find("poly1:(none)") != std::string::npos;
            shared += single ? 0 : 1;
            marked += lines[i].ends_with("  <Flow reversed>") ? 1 : 0;
            if (single) {
                EXPECT_FALSE(lines[i].ends_with("  <Flow reversed>")) << lines[i];
            }
        }
        EXPECT_EQ(shared, 1u);
        EXPECT_EQ(marked, c.reversedMark ? 1u : 0u) << c.sameDirection;
    }
    t3d::MeshData data;
    TwoSquares(data, false);
    uint32_t sharedEdge = 0;
    // Finds the shared edge by its second polygon instead of assuming its number. Were none found,
    // the index would stay 0, and the two flow checks below would contradict each other and fail.
    for (uint32_t e = 0; e < data.edges.size(); ++e)
        if (data.edges[e].poly1 != t3d::kInvalidIndex) sharedEdge = e;
    EXPECT_TRUE(tegl::IsEdgeFlowConsistent(data, sharedEdge));
    EXPECT_NE(tegl::IsEdgeReversedInPolygon(data, 0, sharedEdge), tegl::IsEdgeReversedInPolygon(data, 1, sharedEdge));
    EXPECT_FALSE(tegl::IsEdgeFlowConsistent(data, 0)) << "an outer edge has one polygon";
}

TEST(SelectionInfo, PolygonsShowTheGroupUnsignedAndTheNormalsWhenTheMeshHasThem)
{
    t3d::MeshData data;
    TwoSquares(data, false);
    // A group of -1 has to print as 65535, its value read as an unsigned 16-bit number.
    data.polygons[0].group = -1;
    data.polygons[0].flags |= t3d::kSelectedFlag;
    std::vector<std::string> lines = AfterSceneBlock(LinesOf({{&data, "Loc"}}, 4));
    ASSERT_EQ(lines.size(), 4u) << "without a normal map: one line";
    EXPECT_EQ(lines[2], "Selected Polys: 1");
    EXPECT_NE(lines[3].find("   group:65535   side num:4   sides:"), std::string::npos) << lines[3];
    // The mesh has no normal map at this point, so this normal has to come from the polygon's
    // shape: a counter-clockwise square in z = 0 faces +z.
    EXPECT_EQ(lines[3].rfind("Id: 0   normal:0,0,1", 0), 0u) << lines[3];

    data.normalMap = data.AddMap<t3d::Map_Normal>(t3d::MapDomain::Corner);
    // One value for each of the 8 corners and no indices.
    data.normalMap->values.assign(8, tvect::V3<float>{0.0f, 0.0f, 1.0f});
    lines = AfterSceneBlock(LinesOf({{&data, "Loc"}}, 4));
    ASSERT_EQ(lines.size(), 6u) << "with a normal map: three lines";
    EXPECT_EQ(lines[4], "Vert Norm.[0]:0,0,1,   Vert Norm.[1]:0,0,1,   Vert Norm.[2]:0,0,1,   Vert Norm.[3]:0,0,1");
    // Each vector runs from a corner to the next one, the last back to the first: (0,0) to (1,0)
    // gives 1,0,0 and (0,1) to (0,0) gives 0,-1,0.
    EXPECT_EQ(lines[5], "Vect.[0]:1,0,0,   Vect.[1]:0,1,0,   Vect.[2]:-1,0,0,   Vect.[3]:0,-1,0");
}

TEST(SelectionInfo, AFrameListsABoundedNumberOfLines)
{
    // A grid of 708 x 707 quads split in two: over a million triangles, nothing selected.
    constexpr uint32_t kColumns = 708, kRows = 707;
    // The grid has 709 x 708 = 501972 vertices and 2 x 708 x 707 = 1001112 triangles, so the
    // vertex, edge and polygon lists all run far past the bound.
    t3d::MeshData data;
    data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    std::vector<tvect::V3<double>> positions;
    for (uint32_t y = 0; y <= kRows; ++y)
        for (uint32_t x = 0; x <= kColumns; ++x) positions.push_back({double(x), double(y), 0.0});
    ASSERT_TRUE(data.AddVertices(positions));
    std::vector<uint32_t> sizes, lists;
    for (uint32_t y = 0; y < kRows; ++y)
        for (uint32_t x = 0; x < kColumns; ++x) {
            // A row holds kColumns + 1 = 709 vertices. The first quad has a = 0, b = 1, c = 710
            // and d = 709; its triangles a b c and a c d share the diagonal and are both
            // counter-clockwise.
            const uint32_t a = y * (kColumns + 1) + x, b = a + 1, c = a + kColumns + 2, d = a + kColumns + 1;
            lists.insert(lists.end(), {a, b, c, a, c, d});
            sizes.insert(sizes.end(), {3, 3});
        }
    data.AddPolygons(sizes, lists);
    ASSERT_GE(data.polygonCount, 1000000u);

    struct Case {
        int16_t mode;
        uint64_t listed;  // the lines the block would give without the bound
    };
    const Case cases[] = {{2, data.vertexCount}, {3, data.edgeCount}, {4, data.polygonCount}};
    for (const Case& c : cases) {
        const std::vector<InfoLine> lines =
            tegl::SelectionInfoLines({1, 1, 0, 0}, {{&data, "Grid"}}, c.mode, tegl::kSelectionInfoLineLimit);
        // The bound applies to the listed lines; the closing line with the count of the rest comes
        // on top of it.
        ASSERT_EQ(lines.size(), tegl::kSelectionInfoLineLimit + 1) << c.mode;
        // The count covers the whole list, not just the elements: 5 scene lines, 3 heading lines
        // and one per element, so for the vertices 5 + 3 + 501972 = 501980, less the bound.
        const uint64_t all = kSceneBlock.size() + 3 + c.listed;
        EXPECT_EQ(lines.back().text, "\xE2\x80\xA6 " + std::to_string(all - tegl::kSelectionInfoLineLimit) + " more")
            << c.mode;
    }
    // Under the bound nothing is left out and no count line follows.
    t3d::MeshData small;
    TwoSquares(small, false);
    // 5 + 3 + 6 = 14 lines fit under 100, so the last line must be that of the last vertex, number
    // 5.
    const std::vector<std::string> lines = LinesOf({{&small, "Small"}}, 2, 100);
    EXPECT_EQ(lines.back().rfind("Id: 5", 0), 0u);
}

// The meshes of the selected locators, with the locators' names; the panel drawn over the
// scene. The picture is kept in the test output.
class SelectionInfoView : public tsltest::MeshView {};

TEST_F(SelectionInfoView, TheMeshesOfTheSelectedLocatorsInOrder)
{
    t3d::Locator* first = AddLocator(*scene);
    first->SetName("First");
    t3d::Locator* second = AddLocator(*scene);
    second->SetName("Second");
    te3d::Mesh* shared = AddMesh(*first, {AddMaterial(0.5f, 0.5f, 0.5f)}, [](t3d::MeshData& data) {
        data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    });
    // Links the same mesh to the second locator too, so one mesh hangs under two locators.
    t3d::ItemX::LinkSlots(second, "Locator", shared, "Geometry");
    first->SetSelected(true);
    second->SetSelected(true);
    Capture();  // the view builds the data it shows
    std::vector<SelectionInfoMesh> meshes = tegl::CollectSelectionInfoMeshes(*scene, 0);
    ASSERT_EQ(meshes.size(), 2u) << "a mesh of two selected locators comes twice";
    EXPECT_EQ(meshes[0].locator, "First");
    EXPECT_EQ(meshes[1].locator, "Second");
    ASSERT_NE(meshes[0].data, nullptr);
    EXPECT_EQ(meshes[0].data->polygonCount, 6u);
    // With the first locator deselected the shared mesh must still be found, now through the
    // second alone.
    first->SetSelected(false);
    meshes = tegl::CollectSelectionInfoMeshes(*scene, 0);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].locator, "Second");

    // Unlike the collected list, these counts ignore the selection and take a shared item once:
    // two locators although one is deselected, and one mesh although both use it.
    const tegl::SceneInfoCounts counts = tegl::CountSceneItems(*scene);
    EXPECT_EQ(counts.locators, 2u);
    EXPECT_EQ(counts.meshes, 1u);
    EXPECT_EQ(counts.materials, 1u);
    EXPECT_EQ(counts.textures, 0u);
}

TEST_F(SelectionInfoView, ThePanelListsTheSceneOverTheView)
{
    view->Resize(800, 600);
    mode.showOverlays = true;
    page.showSelectionInfo = true;
    // Grid, axis and model info are switched off so that their lines and text cannot supply the
    // dark pixels searched for below.
    page.showGrid = page.showAxis = page.showModelInfo = false;
    tegl::EditorViewSettings().debugLevel = 1;
    // Mode 0 adds the mesh block for the selected locator below the scene block.
    tegl::EditorViewSettings().selectionMode = 0;
    t3d::Locator* placement = AddLocator(*scene);
    placement->SetName("Box");
    AddTwoPartCube(*placement, 0.5, AddMaterial(0.0f, 0.8f, 0.0f), nullptr);
    placement->SetSelected(true);
    const t3d::Image picture = tgl::CaptureViewFrame(*view);
    ASSERT_EQ(picture.width, 800u);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    frame.Save("selection_info");
    const tegl::Widget_SelectionInfo& panel = view->WidgetSet().selectionInfo;
    EXPECT_EQ(panel.title, "Selection Info");
    // Text in the panel's upper content, none in its lower part (the list is short).
    bool text = false;
    // The area lies inside the panel's rectangle (30, 30)-(330, 430); a red value under 80 counts
    // as dark text.
    for (uint32_t y = 60; y < 200; ++y)
        for (uint32_t x = 36; x < 200; ++x) text = text || frame.At(x, y).r < 80;
    EXPECT_TRUE(text) << "the lines";
    bool below = false;
    // Stays just above the panel's lower edge at 430, where a list running the full height of the
    // panel would leave text.
    for (uint32_t y = 380; y < 425; ++y)
        for (uint32_t x = 36; x < 320; ++x) below = below || frame.At(x, y).r < 80;
    EXPECT_FALSE(below) << "nothing at the panel's foot";
}

}  // namespace
