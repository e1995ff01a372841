// Import of host elements from a fixture project: a box element, a wall and a textured
// placed object become locators, meshes and materials with the names the editor shows.
#include "import/HostElementImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "libpart/te3d/Scene.h"
#include "platform/host/ModelInterface.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/ProjectDescription.h"
#include "platform/standin/StandInHost.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/MeshMaps.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "tclass/ClassInfo.h"
#include "tests/common/SceneClassRegistration.h"

namespace {

// Answers to the alert that asks how to place the import. A test queues one before the import
// runs, because the alert is answered inside it.
constexpr int16_t kLocal = 1, kGlobal = 2;

// The ids differ in their last byte alone, so a test can name an element by its number; Guid(9)
// belongs to none of the elements set up below.
API_Guid Guid(uint8_t n)
{
    API_Guid guid;
    guid.bytes[0] = 0xA0;
    guid.bytes[15] = n;
    return guid;
}

// Copies no terminating zero: the field must be zero-filled beforehand and the text shorter than
// its 256 characters.
void SetName(char16_t (&field)[256], const std::u16string& text) { std::copy(text.begin(), text.end(), field); }

class HostElementImport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        hostApp.Reset();
        hostApp.Install();
        // 3D materials: 1 brick (a project material), 2 textured oak.
        API_UMaterial brick;
        SetName(brick.name, u"Brick");
        brick.attrIndex = 12;
        brick.surfaceRGB = {0.5, 0.25, 0.125};
        // The host gives these values in its own ranges, which the import turns into fractions:
        // ambient 50 of 100 becomes 0.5, shine 5000 of 10000 becomes 0.5 and emission 65535
        // becomes 1.0.
        brick.ambientPc = 50;
        brick.diffusePc = 80;
        brick.shine = 5000;
        brick.transpPc = 10;
        brick.emissionAtt = 65535;
        API_UMaterial oak;
        SetName(oak.name, u"Oak");
        SetName(oak.texture.fileName, u"C:\\Lib\\Textures\\oak.jpg");
        // The placement's scale is the reciprocal of this size, so 2 by 4 becomes 0.5 by 0.25.
        oak.texture.xSize = 2;
        oak.texture.ySize = 4;
        // Bodies name these by number from 1, so brick is 1 and oak 2; 0 stands for no entry here
        // and leads to the default material.
        project.materials3D = {brick, oak};

        host::HostElement slab;
        slab.record.header.typeID = API_SlabID;
        slab.record.header.guid = Guid(1);
        slab.typeName = "Slab";
        host::AddBoxBody(slab, {0, 0, -0.2}, {10, 6, 0}, 0);  // the default material
        host::HostElement wall;
        wall.record.header.typeID = API_WallID;
        wall.record.header.guid = Guid(2);
        wall.typeName = "Wall";
        host::AddBoxBody(wall, {0, 0, 0}, {10, 0.3, 3}, 1);
        host::HostElement chair;
        chair.record.header.typeID = API_ObjectID;
        chair.record.header.guid = Guid(3);
        // Counts from 1 too, so this is the one part in libraryParts, whose name the chair's
        // locator takes.
        chair.record.libInd = 1;
        chair.record.pos = {4, 2};
        chair.record.angle = M_PI / 2;
        // The body is in project coordinates, not relative to pos and angle: the box is centred on
        // (4, 2), where the chair stands.
        host::AddBoxBody(chair, {3.5, 1.5, 0}, {4.5, 2.5, 1}, 2);
        project.elements = {slab, wall, chair};
        host::HostLibraryPart part;
        part.documentName = "Chair";
        part.fileName = "Chair.gsm";
        project.libraryParts = {part};
    }
    void TearDown() override
    {
        hostApp.Reset();
        hostApp.Uninstall();
    }

    // Looks among the owner's direct components only and returns the first match or null. The kind
    // is tested before the cast, and the id alone would not do, since items of different kinds may
    // share it.
    template <class T>
    static T* Find(const t3d::ItemX& owner, const std::string& id)
    {
        for (size_t i = 0; i < owner.ComponentCount(); ++i) {
            t3d::Item* item = owner.Component(i);
            if (t3d::Item::IsKind(T::StaticClassInfo(), item) && item->GetId() == id) return static_cast<T*>(item);
        }
        return nullptr;
    }
    template <class T>
    static size_t Count(const t3d::ItemX& owner)
    {
        size_t n = 0;
        for (size_t i = 0; i < owner.ComponentCount(); ++i)
            n += t3d::Item::IsKind(T::StaticClassInfo(), owner.Component(i));
        return n;
    }
    static t3d::Mesh* MeshOf(t3d::Locator* body)
    {
        const std::vector<t3d::Mesh*> meshes = body->GetLinkedMeshes("Geometry");
        return meshes.size() == 1 ? meshes[0] : nullptr;
    }

    host::StandInHost& hostApp = host::StandInHost::Get();
    host::HostProject& project = host::HostProject::Get();
};

TEST_F(HostElementImport, ElementsBecomeLocatorsMeshesAndMaterialsUnderTheImportGroup)
{
    project.selection = {Guid(1), Guid(2), Guid(3)};
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetName(), "Imported from ARCHICAD");
    ASSERT_EQ(hostApp.Alerts().size(), 1u);
    EXPECT_EQ(hostApp.Alerts()[0].largeText, "Import Elements");

    const std::vector<t3d::Locator*> top = scene->GetChildren();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->GetId(), "[AC Import]");
    EXPECT_EQ(top[0]->GetName(), "[AC Import]");
    const std::vector<t3d::Locator*> elements = top[0]->GetChildren();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->GetId(), APIGuidToText(Guid(1)));
    EXPECT_EQ(elements[0]->GetName(), "Slab");
    EXPECT_EQ(elements[1]->GetName(), "Wall");
    EXPECT_EQ(elements[2]->GetName(), "Chair");

    // The chair's locator carries its placement; its body is relative to it, so the
    // world positions stay those of the project.
    const tvect::Transformd chairWorld = elements[2]->WorldMatrix();
    EXPECT_NEAR(chairWorld.t.x, 4, 1e-9);
    EXPECT_NEAR(chairWorld.t.y, 2, 1e-9);
    const std::vector<t3d::Locator*> bodies = elements[2]->GetChildren();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->GetId(), "body_0");
    EXPECT_EQ(bodies[0]->GetName(), "Chair_0");
    // The chair's locator moves and turns by its placement, and the body's local matrix undoes
    // exactly that. The product is the identity, shown by the point (1, 2, 3) mapping to itself,
    // so the vertices can stay in project coordinates.
    const tvect::Transformd bodyWorld = bodies[0]->WorldMatrix();
    const tvect::V3<double> p = bodyWorld.Apply({1, 2, 3});
    EXPECT_NEAR(p.x, 1, 1e-9);
    EXPECT_NEAR(p.y, 2, 1e-9);
    EXPECT_NEAR(p.z, 3, 1e-9);

    t3d::Mesh* mesh = MeshOf(bodies[0]);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetId(), "Mesh_0");
    EXPECT_EQ(mesh->GetName(), "");
    const t3d::MeshData& data = mesh->data;
    EXPECT_EQ(data.vertexCount, 8u);
    EXPECT_EQ(data.polygonCount, 6u);
    EXPECT_EQ(data.edgeCount, 12u);
    ASSERT_TRUE(data.positionMap && data.normalMap && data.uvMap);
    EXPECT_EQ(data.positionMap->values[7], (tvect::V3<double>{4.5, 2.5, 1}));
    // Hard edges: every corner keeps its face's normal; the top face's texture
    // coordinates are the host's for its corners.
    for (uint32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(data.normalMap->values[data.polygons[1].first + c], (tvect::V3<float>{0, 0, 1}));
        const uint32_t corner = data.polygons[1].first + c;
        // A corner is turned into its vertex first, since corners are stored per polygon and
        // several may share a vertex. The expected UV is the vertex's own x and y, and the index
        // equals the corner because each corner has its own UV value.
        const tvect::V3<double> at = data.positionMap->values[data.CornerVertex(data.corners[corner])];
        EXPECT_EQ(data.uvMap->indices[corner], corner);
        EXPECT_EQ(data.uvMap->values[corner], (tvect::V2<float>{static_cast<float>(at.x), static_cast<float>(at.y)}));
    }

    // One scene material per host material, shared through the geometry parts.
    EXPECT_EQ(Count<t3d::Material>(*scene), 3u);
    auto* fallback = Find<t3d::Material>(*scene, "ARCHICAD:::0");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetName(), "[AC Default Material]");
    EXPECT_EQ(fallback->type, 0);
    auto* brick = Find<t3d::Material>(*scene, "ARCHICAD:::1");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetName(), "Brick");
    EXPECT_EQ(brick->type, 1);
    EXPECT_EQ(brick->ACmaterial, 12);
    EXPECT_EQ(brick->diffuse, (tvect::V3<float>{0.5f, 0.25f, 0.125f}));
    EXPECT_FLOAT_EQ(brick->ambient, 0.5f);
    EXPECT_FLOAT_EQ(brick->diffuseAtt, 0.8f);
    EXPECT_FLOAT_EQ(brick->shininess, 0.5f);
    EXPECT_FLOAT_EQ(brick->transparentFactor, 0.1f);
    EXPECT_FLOAT_EQ(brick->emissiveAtt, 1.0f);
    EXPECT_EQ(mesh->parts.size(), 1u);

    auto* oak = Find<t3d::Material>(*scene, "ARCHICAD:::2");
    ASSERT_NE(oak, nullptr);
    t3d::Texture* texture = oak->GetTexture(false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetId(), "image");
    EXPECT_EQ(texture->GetName(), "oak.jpg");
    EXPECT_EQ(texture->path[0], "oak.jpg");
    EXPECT_EQ(texture->pathSource[0], 1);
    auto* placement = Find<t3d::TexturePlacement>(*oak, "");
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->scale, (tvect::V2<float>{0.5f, 0.25f}));
}

TEST_F(HostElementImport, FixtureProjectFileImportsLikeTheBuiltProject)
{
    std::string error;
    // Neither SetUp nor this test sets a selection, so the one the import uses has to come from
    // the description file.
    ASSERT_TRUE(
        host::LoadProjectDescription(std::string(TSL_TEST_DATA) + "/projects/three_elements.txt", project, &error))
        << error;
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    const std::vector<t3d::Locator*> elements = scene->GetChildren()[0]->GetChildren();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2]->GetName(), "Chair");
    EXPECT_EQ(elements[2]->GetChildren()[0]->GetName(), "Chair_0");
    auto* oak = Find<t3d::Material>(*scene, "ARCHICAD:::2");
    ASSERT_NE(oak, nullptr);
    ASSERT_NE(oak->GetTexture(false), nullptr);
    EXPECT_EQ(oak->GetTexture(false)->path[0], "oak.jpg");
    EXPECT_NE(Find<t3d::Material>(*scene, "ARCHICAD:::0"), nullptr);
}

TEST_F(HostElementImport, LocalPlacesTheSelectionCentreAtTheOrigin)
{
    project.selection = {Guid(2)};
    hostApp.QueueAlertAnswer(kLocal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    // The wall spans 0 to 10 in x and 0 to 0.3 in y, so its centre is (5, 0.15) and the group
    // moves by the opposite. Height is left alone: the box's middle is at z 1.5, yet the shift in
    // z is 0.
    const tvect::Transformd group = scene->GetChildren()[0]->LocalMatrix();
    EXPECT_NEAR(group.t.x, -5, 1e-9);
    EXPECT_NEAR(group.t.y, -0.15, 1e-9);
    EXPECT_NEAR(group.t.z, 0, 1e-9);
}

TEST_F(HostElementImport, OnePlacedObjectIsImportedAsALibraryObject)
{
    // A lone placed object takes another way through the import: the alert asks about a library
    // object, no "[AC Import]" group is made and the scene is named after the part with
    // "(Tessaline)" added.
    project.selection = {Guid(3)};
    hostApp.QueueAlertAnswer(kLocal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetName(), "Chair (Tessaline)");
    EXPECT_EQ(hostApp.Alerts().back().largeText, "Import Library Object");
    EXPECT_EQ(Find<t3d::Locator>(*scene, "[AC Import]"), nullptr);
    const std::vector<t3d::Locator*> top = scene->GetChildren();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->GetName(), "Chair");
    EXPECT_EQ(top[0]->LocalMatrix(), tvect::Transformd{});  // "Local": the part's own origin
}

TEST_F(HostElementImport, WithoutSelectionNothingIsMade)
{
    // No answer is queued, because the import ends at the alert about the selection before it asks
    // about placement.
    EXPECT_EQ(ImportHostElements(), nullptr);
    ASSERT_EQ(hostApp.Alerts().size(), 1u);
    EXPECT_EQ(hostApp.Alerts()[0].title, "Invalid selection");
    EXPECT_EQ(hostApp.Alerts()[0].largeText, "You have to select ARCHICAD object(s) first!");
}

TEST_F(HostElementImport, ReimportAsksOnceAndOverwritesOrAddsNewLocators)
{
    project.selection = {Guid(1), Guid(2)};
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    // Kept to show that overwriting does not add to the scene: afterwards the count must be the
    // same, so neither meshes nor materials pile up.
    const size_t items = scene->ComponentCount();

    hostApp.QueueAlertAnswer(1);  // "Overwrite"
    ImportOptions again(scene.get());
    ASSERT_TRUE(ImportHostSelection(again));
    // Both elements are already there, but the question comes once for the whole selection, and
    // placement is not asked again: one alert from the first import and one from this.
    EXPECT_EQ(hostApp.Alerts().size(), 2u);
    EXPECT_EQ(hostApp.Alerts()[1].largeText, "Some of the selected elements have been already imported to Tessaline");
    EXPECT_EQ(scene->ComponentCount(), items);
    const std::vector<t3d::Locator*> elements = scene->GetChildren()[0]->GetChildren();
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(elements[1]->GetChildren().size(), 1u);
    EXPECT_NE(MeshOf(elements[1]->GetChildren()[0]), nullptr);

    hostApp.QueueAlertAnswer(2);  // "Import as new mesh"
    ImportOptions third(scene.get());
    ASSERT_TRUE(ImportHostSelection(third));
    EXPECT_EQ(hostApp.Alerts().size(), 3u);
    // The new locators come under a group of their own, beside the earlier ones.
    const std::vector<t3d::Locator*> groups = scene->GetChildren();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1]->GetId(), "[AC Import]");
    EXPECT_EQ(groups[0]->GetChildren().size(), 2u);
    EXPECT_EQ(groups[1]->GetChildren().size(), 2u);
}

TEST_F(HostElementImport, BodiesAreNumberedAndNormalsFollowTheHostsVectors)
{
    host::HostElement& beam = project.elements[1];
    host::AddBoxBody(beam, {0, 0, 3}, {1, 1, 4}, 1);
    host::AddBoxBody(beam, {0, 0, 5}, {1, 1, 6}, 1);
    // ivect numbers a normal vector, and a negative number means the same vector reversed. The
    // normal (0, 0, 1) must therefore arrive as (0, 0, -1).
    beam.bodies[2].polygons[1].ivect = -beam.bodies[2].polygons[1].ivect;  // the top face's vector reversed
    project.selection = {Guid(2)};
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    const std::vector<t3d::Locator*> bodies = scene->GetChildren()[0]->GetChildren()[0]->GetChildren();
    ASSERT_EQ(bodies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bodies[i]->GetId(), "body_" + std::to_string(i));
        EXPECT_EQ(bodies[i]->GetName(), "Wall_" + std::to_string(i));
        ASSERT_NE(MeshOf(bodies[i]), nullptr);
        EXPECT_EQ(MeshOf(bodies[i])->GetId(), "Mesh_" + std::to_string(i));
        // All bodies share the one scene material.
        EXPECT_EQ(MeshOf(bodies[i])->parts.size(), 1u);
    }
    EXPECT_EQ(Count<t3d::Material>(*scene), 1u);
    const t3d::MeshData& data = MeshOf(bodies[2])->data;
    EXPECT_EQ(data.normalMap->values[data.polygons[1].first], (tvect::V3<float>{0, 0, -1}));
}

TEST_F(HostElementImport, SmoothEdgesAverageTheirCornerNormals)
{
    // Two faces of a box meeting at a smooth edge (vertical edge x = 1, y = 0): the front
    // face (y = 0) and the right face (x = 1), both curved.
    host::HostElement& wall = project.elements[1];
    wall.bodies.clear();
    host::AddBoxBody(wall, {0, 0, 0}, {1, 1, 1}, 1);
    host::HostBody& body = wall.bodies[0];
    for (const int face : {2, 5}) body.polygons[static_cast<size_t>(face)].status |= APIPgon_Curved;
    // The host numbers vertices from 1, so its 2 and 6 are the mesh's vertices 1 and 5 in the
    // checks below. Both directions are tried, so the test does not depend on which way the box's
    // edge runs.
    for (host::HostBody::Edge& edge : body.edges)
        if ((edge.vert1 == 2 && edge.vert2 == 6) || (edge.vert1 == 6 && edge.vert2 == 2)) edge.status = APIEdge_Smooth;
    project.selection = {Guid(2)};
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    const t3d::MeshData& data = MeshOf(scene->GetChildren()[0]->GetChildren()[0]->GetChildren()[0])->data;
    // The average of the front normal (0, -1, 0) and the right normal (1, 0, 0) is (0.5, -0.5, 0);
    // at unit length each of the two parts is the root of one half, about 0.7071.
    const float h = std::sqrt(0.5f);
    for (uint32_t p : {2u, 5u}) {
        const t3d::MeshPolygon& polygon = data.polygons[p];
        for (uint32_t c = 0; c < polygon.count; ++c) {
            const uint32_t vertex = data.CornerVertex(data.corners[polygon.first + c]);
            const tvect::V3<float> n = data.normalMap->values[polygon.first + c];
            if (vertex == 1 || vertex == 5) {  // on the smooth edge
                EXPECT_NEAR(n.x, h, 1e-6) << p << " " << c;
                EXPECT_NEAR(n.y, -h, 1e-6);
            } else {
                EXPECT_EQ(n, p == 2 ? (tvect::V3<float>{0, -1, 0}) : (tvect::V3<float>{1, 0, 0}));
            }
        }
    }
    // The top face has no smooth bit and stays flat.
    EXPECT_EQ(data.normalMap->values[data.polygons[1].first + 1], (tvect::V3<float>{0, 0, 1}));
}

TEST_F(HostElementImport, DamagedHostAnswersAreSkipped)
{
    host::HostElement& wall = project.elements[1];
    // This and the lines below damage faces 0 to 3, each in its own way, so a face wrongly kept or
    // wrongly dropped changes the final count. The box has 12 edges, so 99 names none.
    wall.bodies[0].pedges[0] = 99;                                            // a polygon edge naming no edge
    // fpedg and lpedg are both inclusive, so a last index one above the first leaves 2 edges, and
    // a polygon needs 3.
    wall.bodies[0].polygons[1].lpedg = wall.bodies[0].polygons[1].fpedg + 1;  // two edges only
    wall.bodies[0].polygons[2].status |= APIPgon_Holes;                       // no decomposition given
    wall.bodies[0].polygons[3].status |= APIPgon_Holes;
    // Sub-polygons list vertices counted from 1. {1, 2} is too short, {1, 2, 99} goes past the
    // box's 8 vertices, and {4, 8, 7, 3} is whole and stays, so a bad part does not cost its
    // neighbours.
    wall.bodies[0].polygons[3].decomposition = {{1, 2}, {4, 8, 7, 3}, {1, 2, 99}};
    project.selection = {Guid(2), Guid(9)};
    hostApp.QueueAlertAnswer(kGlobal);
    std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    ASSERT_TRUE(scene);
    const std::vector<t3d::Locator*> elements = scene->GetChildren()[0]->GetChildren();
    ASSERT_EQ(elements.size(), 1u);
    const t3d::MeshData& data = MeshOf(elements[0]->GetChildren()[0])->data;
    EXPECT_EQ(data.polygonCount, 3u);  // faces 4 and 5, and the one whole sub-polygon of face 3
}

}  // namespace
