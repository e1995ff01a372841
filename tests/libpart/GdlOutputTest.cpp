// The 2D and 3D answers of a stored scene as the stand-in engine records them: hotspots,
// the symbol's filled box, bodies with their edge statuses, materials and textures, and
// how meshes shared by locators become groups, and locators that loop drawn once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "GdlTestScene.h"
#include "import/SceneStream.h"
#include "libpart/te3d/LibraryObject.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/ForcedLinks.h"
#include "tests/common/TempFolder.h"

namespace {

using gdltest::GdlFixture;
using gdltest::SceneShelf;
using Request = host::GdlOutputRecorder::Request;

// Puts a scene with one textured box on the shelf under the name "Box", requests 2D or 3D answers
// through the handler and compares what the recorder received. Tests alter the scene between
// requests (meshes, settings, links, visibility, texture paths) and then ask again. Each answer
// replaces recorder.recording, so a reference taken to it once shows the latest answer. The scene
// owns what is drawn, while the shelf and the fixture's other members only point into it.
class GdlOutputAnswers : public GdlFixture {
protected:
    tsltest::TempFolder temp;

    void SetUp() override
    {
        GdlFixture::SetUp();
        scene = std::make_unique<te3d::Scene>();
        locator = gdltest::AddLocator(*scene, *scene);
        wood = gdltest::AddMaterial(*scene, "wood");
        auto* placement = new t3d::TexturePlacement;
        wood->AddComponent(placement);
        // The 3D answer carries the reciprocals: 1/2 = 0.5 and 1/4 = 0.25 in the texture record.
        placement->scale = {2, 4};
        t3d::Texture* texture = scene->FindOrAddTexture("image", "wood", "C:\\Tex\\wood.png");
        // A fatal failure in SetUp makes gtest skip the test's body, so no test runs with a null
        // texture.
        ASSERT_NE(texture, nullptr);
        // A stored scene's texture names the file written into the library.
        texture->path = {"wood.png", "C:\\Tex\\wood.png"};
        // Goes entry by entry with path.
        texture->pathSource = {1, 0};
        t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture");
        box = gdltest::AddBoxMesh(*scene, *locator, {0, 0, 0}, {2, 1, 1}, wood);
        SceneShelf::Get().scenes["Box"] = scene.get();
        // The recorder answers a lookup of this name with 7, which the 2D test finds again as the
        // fill index.
        recorder.attributes["Tessaline_AirSpace"] = 7;
    }
    void TearDown() override
    {
        // The base goes first, while the scene that the shelf and handler point to still exists.
        GdlFixture::TearDown();
        scene.reset();
    }
    // Two coplanar quadrilaterals inside the box, sharing one edge.
    te3d::Mesh* AddFlatMesh()
    {
        // Starting from a box gives a mesh already linked to the locator; only its geometry is
        // then replaced.
        te3d::Mesh* flat = gdltest::AddBoxMesh(*scene, *locator, {0, 0, 0}, {1, 1, 1});
        t3d::MeshData& d = flat->data;
        d.Clear();
        // Clearing may leave the mesh without a position map, and the vertices added below need
        // one to hold their coordinates.
        if (d.positionMap == nullptr) d.positionMap = d.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        for (const tvect::V3<double>& p : std::vector<tvect::V3<double>>{
                 {0, 0, 0.5}, {1, 0, 0.5}, {2, 0, 0.5}, {0, 1, 0.5}, {1, 1, 0.5}, {2, 1, 0.5}})
            d.AddVertex(p);
        // Vertices 0 to 2 run along y = 0 and 3 to 5 along y = 1. Left passes the shared edge from
        // 1 to 4 and right from 4 to 1, so both polygons wind the same way and the edge gets two
        // neighbours.
        const uint32_t left[] = {0, 1, 4, 3};
        const uint32_t right[] = {1, 2, 5, 4};
        d.AddPolygon(left);
        d.AddPolygon(right);
        EXPECT_EQ(d.polygonCount, 2u);
        return flat;
    }

    // Both answers of the scene, then of the scene written and read back: one group for
    // the box, placed `placements` times.
    void ExpectDrawnAsStoredAndAsRead(size_t placements)
    {
        for (const char* stage : {"as stored", "as read"}) {
            SCOPED_TRACE(stage);
            // Compared as a std::string, since comparing the two char pointers would not compare
            // the text.
            if (stage == std::string("as read")) {
                std::vector<uint8_t> bytes;
                // A fatal check in here leaves only this helper, not the test that called it, so
                // the call belongs at the end of a test.
                ASSERT_TRUE(SceneStream::Write(*scene, bytes));
                auto read = std::make_unique<te3d::Scene>();
                ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), *read, nullptr), SceneStream::ReadResult::ok);
                handler.Clear();  // the handler lets go of the scene it drew before
                // Destroys the previous scene. The members locator, wood and box still point into
                // it, so nothing may use them after this helper.
                scene = std::move(read);
                // The shelf still holds the old address until this line, so it must come before
                // the next request.
                SceneShelf::Get().scenes["Box"] = scene.get();
            }
            ASSERT_EQ(Call(recorder, Request::request2D), 0);
            EXPECT_FALSE(recorder.recording.hotspots2D.empty());
            ASSERT_EQ(Call(recorder, Request::request3D), 0);
            EXPECT_EQ(recorder.recording.groups.size(), 1u);
            // Counting placements beside the single group shows that a locator met again in a loop
            // adds neither a body nor a placement.
            EXPECT_EQ(recorder.recording.placements.size(), placements);
        }
    }

    std::unique_ptr<te3d::Scene> scene;
    t3d::Locator* locator = nullptr;
    te3d::Material* wood = nullptr;
    te3d::Mesh* box = nullptr;
    host::GdlOutputRecorder recorder;
};

TEST_F(GdlOutputAnswers, TwoDimensionalAnswerIsTheOutlineWithItsHotspots)
{
    ASSERT_EQ(Call(recorder, Request::request2D), 0);
    const host::GdlRecording& r = recorder.recording;
    struct Spot {
        int32_t id;
        double x, y;
        int32_t kind;
    };
    // The corner ids count in binary from 100: bit 0 selects the maximum x and bit 1 the maximum
    // y, so 101 is (2, 0) and 102 is (0, 1). Spot 104 is the centre, (0 + 2) / 2 = 1 and (0 + 1) /
    // 2 = 0.5.
    const Spot expected[] = {{100, 0, 0, 2}, {101, 2, 0, 2},   {102, 0, 1, 2},
                             {103, 2, 1, 2}, {104, 1, 0.5, 1}, {105, 0, 0, 1}};
    ASSERT_EQ(r.hotspots2D.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.hotspots2D[i].id, expected[i].id);
        EXPECT_DOUBLE_EQ(r.hotspots2D[i].x, expected[i].x) << expected[i].id;
        EXPECT_DOUBLE_EQ(r.hotspots2D[i].y, expected[i].y) << expected[i].id;
        EXPECT_EQ(r.hotspots2D[i].kind, expected[i].kind);
        EXPECT_EQ(r.hotspots2D[i].value1, 11);
        EXPECT_EQ(r.hotspots2D[i].value5, 15);
        EXPECT_EQ(r.hotspots2D[i].transformationStatus, 139);
    }
    ASSERT_EQ(r.fills.size(), 1u);
    // The x and y lists are read in pairs: (0, 0), (0, 1), (2, 1), (2, 0), once around the box
    // without repeating the first corner.
    EXPECT_EQ(r.fills[0].x, (std::vector<double>{0, 0, 2, 2}));
    EXPECT_EQ(r.fills[0].y, (std::vector<double>{0, 1, 1, 0}));
    EXPECT_EQ(r.fills[0].fillIndex, 7);
    // One entry only: the fill is looked up a single time for the answer.
    EXPECT_EQ(r.attributeLookups, (std::vector<std::string>{"Tessaline_AirSpace"}));
    // The scene has no LibraryObject yet, so both pens have the fallback 2; the settings added
    // below turn them into 5 and 6.
    EXPECT_EQ(r.fills[0].borderPen, 2);
    EXPECT_EQ(r.fills[0].fillPen, 2);
    EXPECT_EQ(r.fills[0].value6, 16);
    EXPECT_TRUE(r.groups.empty());

    // The scale applies after the transformation; the part's settings give the pens.
    auto* settings = new te3d::LibraryObject;
    settings->floorBorderPen = 5;
    settings->floorBackgroundFill = 6;
    scene->AddComponent(settings);
    ASSERT_EQ(Call(recorder, Request::request2D, {{"_sclX", 2}, {"_sclY", 1}, {"_sclZ", 1}}), 0);
    // The reference r now shows the second answer. Corner 101 moves from x = 2 to 2 x 2 = 4, and
    // its y of 0 stays.
    ASSERT_EQ(r.hotspots2D.size(), 6u);
    EXPECT_DOUBLE_EQ(r.hotspots2D[1].x, 4);
    EXPECT_DOUBLE_EQ(r.hotspots2D[1].y, 0);
    EXPECT_EQ(r.fills[0].borderPen, 5);
    EXPECT_EQ(r.fills[0].backgroundPen, 6);

    const std::string svg = temp.Host() + "/gdl_2d.svg";
    EXPECT_TRUE(r.WriteSvg(svg));
    std::remove(svg.c_str());
}

TEST_F(GdlOutputAnswers, ThreeDimensionalAnswerIsTheBodyWithMaterialsAndHotspots)
{
    // The flat mesh lies inside the box, so the scene's bounds and with them the eight hotspots
    // remain those of the box.
    AddFlatMesh();
    ASSERT_EQ(Call(recorder, Request::request3D, {{"_sclX", 1}, {"_sclY", 1}, {"_sclZ", 1}}), 0);
    const host::GdlRecording& r = recorder.recording;
    ASSERT_EQ(r.hotspots3D.size(), 8u);
    // The bits of i choose the maximum on x, y and z: for i = 5, bits 0 and 2 are set, which gives
    // (2, 0, 1).
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.hotspots3D[i].id, 100 + i);
        EXPECT_EQ(r.hotspots3D[i].x, (i & 1) ? 2 : 0);
        EXPECT_EQ(r.hotspots3D[i].y, (i & 2) ? 1 : 0);
        EXPECT_EQ(r.hotspots3D[i].z, (i & 4) ? 1 : 0);
        EXPECT_EQ(r.hotspots3D[i].transformationStatus, 139);
    }
    ASSERT_EQ(r.groups.size(), 2u);
    ASSERT_EQ(r.groups[0].bodies.size(), 1u);
    const host::GdlRecording::Body& body = r.groups[0].bodies[0];
    EXPECT_EQ(body.vertices.size(), 8u);
    EXPECT_EQ(body.vertices[0].transformationStatus, 139);
    ASSERT_EQ(body.edges.size(), 12u);
    for (const auto& e : body.edges) {
        EXPECT_EQ(e.status, 262144);  // every box edge is sharp
        EXPECT_EQ(e.pen, 2);
    }
    ASSERT_EQ(body.polygons.size(), 6u);
    ASSERT_EQ(r.materials.size(), 1u);
    const host::GdlRecording::Material& m = r.materials[0];
    EXPECT_EQ(m.name, "wood");
    // The kind is 20 because the texture can be named; without a usable file it is 17.
    EXPECT_EQ(m.kind, 20);
    EXPECT_EQ(m.texture, "wood.png");
    EXPECT_EQ(m.textureMode, 5);
    EXPECT_EQ(m.record[0], 20.0);
    EXPECT_FLOAT_EQ(m.record[1], 0.7f);  // diffuse red
    EXPECT_FLOAT_EQ(m.record[4], 0.5f);  // ambient
    EXPECT_EQ(m.textureRecord[0], -1.0);
    // Reciprocal of the placement's scale of 2, followed by that of 4.
    EXPECT_EQ(m.textureRecord[1], 0.5);
    EXPECT_EQ(m.textureRecord[2], 0.25);
    EXPECT_EQ(m.textureRecord[3], 1.0);  // alpha as transparency
    // Polygons refer to a material by the index under which it was defined in this answer.
    EXPECT_EQ(body.polygons[0].material, m.index);
    EXPECT_EQ(body.polygons[0].corners.size(), 4u);

    ASSERT_EQ(r.groups[1].bodies.size(), 1u);
    const host::GdlRecording::Body& flat = r.groups[1].bodies[0];
    // Two quadrilaterals have 4 + 4 sides, and the shared one counts once.
    ASSERT_EQ(flat.edges.size(), 7u);
    int smooth = 0;
    for (const auto& e : flat.edges) {
        // An edge with a second polygon joins the two coplanar faces and is smooth (2); the border
        // edges have a negative polygon2 and are sharp.
        EXPECT_EQ(e.status, e.polygon2 >= 0 ? 2 : 262144);
        smooth += e.polygon2 >= 0;
    }
    EXPECT_EQ(smooth, 1);
    EXPECT_EQ(flat.polygons[0].material, 9);  // no material: request value 4
    ASSERT_EQ(r.placements.size(), 2u);
    EXPECT_EQ(r.placements[0].transformation.status, 0);

    const std::string obj = temp.Host() + "/gdl_3d.obj";
    ASSERT_TRUE(r.WriteObj(obj));
    std::ifstream in(obj);
    int vertices = 0, faces = 0;
    for (std::string line; std::getline(in, line);) {
        vertices += line.rfind("v ", 0) == 0;
        // A face line with four corners has exactly four spaces, so triangles would not be
        // counted.
        faces += line.rfind("f ", 0) == 0 && std::count(line.begin(), line.end(), ' ') == 4;
    }
    // The box has 8 vertices and the flat mesh 6; below, 6 and 2 faces make 8.
    EXPECT_EQ(vertices, 14);
    EXPECT_EQ(faces, 8);
    std::remove(obj.c_str());
}

TEST_F(GdlOutputAnswers, HiddenEdgesAddOneToEveryStatus)
{
    AddFlatMesh();
    auto* settings = new te3d::LibraryObject;
    settings->hideEdgeLines = true;
    settings->symbolLinePen = 0;  // pen 1
    scene->AddComponent(settings);
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    const host::GdlRecording& r = recorder.recording;
    ASSERT_EQ(r.groups.size(), 2u);
    ASSERT_EQ(r.groups[0].bodies.size(), 1u);
    ASSERT_EQ(r.groups[1].bodies.size(), 1u);
    // The sharp status 262144 plus 1.
    for (const auto& e : r.groups[0].bodies[0].edges) EXPECT_EQ(e.status, 262145);
    for (const auto& e : r.groups[1].bodies[0].edges) {
        // The smooth edge goes from 2 to 3 in the same way.
        EXPECT_EQ(e.status, e.polygon2 >= 0 ? 3 : 262145);
        EXPECT_EQ(e.pen, 1);
    }
}

TEST_F(GdlOutputAnswers, HostMaterialsAndHiddenPartsAndOtherContexts)
{
    wood->type = 1;  // "AC"
    wood->ACmaterial = 12;
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    ASSERT_EQ(recorder.recording.groups.size(), 1u);
    ASSERT_EQ(recorder.recording.groups[0].bodies.size(), 1u);
    // A material of the host is not defined anew: its number 12 goes straight into the polygons.
    EXPECT_TRUE(recorder.recording.materials.empty());
    EXPECT_EQ(recorder.recording.groups[0].bodies[0].polygons[0].material, 12);

    ASSERT_EQ(Call(recorder, Request::request3D, {}, "Box.gsm", 1), 0);  // context 1: nothing drawn
    EXPECT_TRUE(recorder.recording.hotspots3D.empty());
    EXPECT_TRUE(recorder.recording.groups.empty());

    // A hidden mesh yields neither a definition nor a placement, while the request itself still
    // succeeds.
    box->displayMode[0] = te3d::partHidden;
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    EXPECT_TRUE(recorder.recording.groups.empty());
    EXPECT_TRUE(recorder.recording.placements.empty());

    SceneShelf::Get().scenes.clear();
    // The requests above already gave the handler an entry for Box; this other name has to be
    // looked up and finds nothing.
    EXPECT_EQ(Call(recorder, Request::request3D, {}, "Other.gsm"), 1);  // no scene: not answered
}

TEST_F(GdlOutputAnswers, SharedMeshIsDefinedOncePerPathAndPlacedPerLocator)
{
    // Parent and child: defined once, placed twice.
    t3d::Locator* child = gdltest::AddLocator(*scene, *locator);
    t3d::ItemX::LinkSlots(child, "Locator", box, "Geometry");
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    // The child is reached in the same walk as its parent, so the group defined there is placed a
    // second time.
    EXPECT_EQ(recorder.recording.groups.size(), 1u);
    EXPECT_EQ(recorder.recording.placements.size(), 2u);

    // Two siblings: defined in each walk.
    t3d::Locator* sibling = gdltest::AddLocator(*scene, *scene);
    t3d::ItemX::LinkSlots(sibling, "Locator", box, "Geometry");
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    // Every top locator starts a walk of its own. The first defines the box once and places it
    // twice, the sibling's defines and places it once more: 1 + 1 groups and 2 + 1 placements.
    EXPECT_EQ(recorder.recording.groups.size(), 2u);
    EXPECT_EQ(recorder.recording.placements.size(), 3u);
}

// Loops LinkSlots refuses, made the way scenes stored before could hold them: each is
// drawn as it is held and after a stream round trip, every reachable locator once.
TEST_F(GdlOutputAnswers, ALocatorUnderItselfIsDrawnOnce)
{
    // Following children without remembering the locators already visited would never end on this
    // link.
    tsltest::ForceParentLink(*locator, *locator);
    ExpectDrawnAsStoredAndAsRead(1);
}

TEST_F(GdlOutputAnswers, TwoLocatorsUnderEachOtherAreDrawnOnceEach)
{
    t3d::Locator* child = gdltest::AddLocator(*scene, *locator);
    t3d::ItemX::LinkSlots(child, "Locator", box, "Geometry");
    tsltest::ForceParentLink(*child, *locator);
    // The box hangs under both locators, so one group with two placements means each locator was
    // visited once although they form a ring.
    ExpectDrawnAsStoredAndAsRead(2);
}

TEST_F(GdlOutputAnswers, AMaterialIsDefinedOncePerAnswerHoweverManyBodiesUseIt)
{
    // Sibling walks define the box again, and two more meshes of the same material follow.
    t3d::Locator* sibling = gdltest::AddLocator(*scene, *scene);
    t3d::ItemX::LinkSlots(sibling, "Locator", box, "Geometry");
    for (int i = 0; i < 2; ++i)
        gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {0, 0, 0}, {1, 1, 1}, wood);
    // The second round matters: an index remembered from the first answer would leave the new
    // recording without its material.
    for (int answer = 0; answer < 2; ++answer) {
        ASSERT_EQ(Call(recorder, Request::request3D), 0);
        const host::GdlRecording& r = recorder.recording;
        ASSERT_EQ(r.materials.size(), 1u) << "answer " << answer;
        // One group each for the box under its locator, the box under the sibling and the two
        // added meshes.
        ASSERT_EQ(r.groups.size(), 4u);
        for (const host::GdlRecording::Group& group : r.groups) {
            ASSERT_EQ(group.bodies.size(), 1u);
            for (const auto& polygon : group.bodies[0].polygons) EXPECT_EQ(polygon.material, r.materials[0].index);
        }
    }
}

TEST_F(GdlOutputAnswers, ATextureWhoseFileIsNotInTheLibraryIsNotNamed)
{
    t3d::Texture* texture = wood->GetTexture(true);
    ASSERT_NE(texture, nullptr);
    const std::vector<std::vector<std::string>> unwritten = {{"C:\\Tex\\wood.png", ""}, {"*0", ""}};
    for (const std::vector<std::string>& paths : unwritten) {
        // The stored texture is altered in place, and the next 3D answer has to follow the new
        // paths.
        texture->path = paths;
        texture->pathSource = {0, 0};
        ASSERT_EQ(Call(recorder, Request::request3D), 0);
        ASSERT_EQ(recorder.recording.materials.size(), 1u);
        const host::GdlRecording::Material& m = recorder.recording.materials[0];
        // The material is still defined, but with kind 17 instead of 20, an empty texture name and
        // mode 0.
        EXPECT_EQ(m.kind, 17) << paths[0];
        EXPECT_EQ(m.texture, "");
        EXPECT_EQ(m.textureMode, 0);
        EXPECT_EQ(texture->path, paths);  // the stored scene keeps what it had
    }
}

}  // namespace

namespace {

TEST_F(GdlOutputAnswers, SceneShowingNothingSendsNoInfiniteCorners)
{
    locator->SetVisible(false);  // the bounds stay empty
    // Empty bounds have no finite corners to send, so the answer succeeds with 0 and draws
    // nothing, in 2D as in 3D.
    ASSERT_EQ(Call(recorder, Request::request2D), 0);
    EXPECT_TRUE(recorder.recording.hotspots2D.empty());
    EXPECT_TRUE(recorder.recording.fills.empty());
    ASSERT_EQ(Call(recorder, Request::request3D), 0);
    EXPECT_TRUE(recorder.recording.hotspots3D.empty());
    EXPECT_TRUE(recorder.recording.groups.empty());
}

}  // namespace
