// Placement: locator transforms up the hierarchy, the coordinate conversion table,
// scene bounds over locator trees, loops and nested scenes, and the defaults of the classes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "t3d/Camera.h"
#include "t3d/CoordConversion.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/Scene.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tests/common/ForcedLinks.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;
using testing::TestGeometry;
using V3 = tvect::V3<double>;
// Links locators, geometry and nested scenes together, then checks the matrices and boxes computed
// from them. A locator's world matrix applies its own transform and then that of each parent in
// turn, and ComputeBoundingBox places geometry with it. That call leaves its result in
// scene.bounds, which is empty after a false return. Its first argument lets hidden locators
// count, the second limits it to selected items, and the third selects by material instead of by
// locator. CoordConversion and the default values of the classes are checked on their own.
constexpr double pi = std::numbers::pi;

// The tolerance covers the rounding of sine and cosine: cos(pi / 2) comes out near 6e-17 and not
// exactly 0.
void ExpectNear(const V3& actual, const V3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// The cast is unchecked and relies on component 3 being the Transform, which
// NewLocatorHasItsComponentsAndIdentity verifies.
Transform& TransformOf(Locator& locator) { return *static_cast<Transform*>(locator.Component(3)); }

class Placement : public SceneTest {};

TEST_F(Placement, NewLocatorHasItsComponentsAndIdentity)
{
    Locator locator;
    ASSERT_EQ(locator.ComponentCount(), 4u);
    EXPECT_EQ(locator.Kind(), 4);
    EXPECT_NE(locator.GetBase(), nullptr);
    // Components have fixed positions, and the lookup by slot name must lead to the same objects.
    EXPECT_EQ(locator.Component(1), locator.FindSrcSlot("parent"));
    EXPECT_EQ(locator.Component(2), locator.FindDestSlot("children"));
    EXPECT_TRUE(Item::IsKind(Transform::StaticClassInfo(), locator.Component(3)));
    EXPECT_EQ(locator.LocalMatrix(), tvect::Transform<double>{});
    EXPECT_EQ(locator.WorldMatrix(), tvect::Transform<double>{});
    EXPECT_EQ(locator.ConversionMatrix(), tvect::Transform<double>{});
    EXPECT_EQ(locator.GetParent(), nullptr);
}

TEST_F(Placement, WorldMatrixAppliesLocalThenParents)
{
    Locator root, parent, child;
    // The upper locator is passed first, so root is above parent and parent above child.
    ASSERT_TRUE(ItemX::LinkSlots(&root, "parent", &parent, "children"));
    ASSERT_TRUE(ItemX::LinkSlots(&parent, "parent", &child, "children"));
    TransformOf(parent).rotation = {0, 0, pi / 2};
    TransformOf(child).position = {1, 0, 0};
    // The child's offset (1, 0, 0) is applied first and then turned by its parent to (0, 1, 0). In
    // the reverse order the turn would not move the origin, and the result would stay (1, 0, 0).
    ExpectNear(child.WorldMatrix().t, {0, 1, 0});

    // The root changes after a world matrix has already been read, so the next reading has to take
    // in the new values.
    TransformOf(root).position = {0, 0, 5};
    TransformOf(root).scale = {2, 2, 2};
    // child origin: (1,0,0) -> turned (0,1,0) -> scaled (0,2,0) -> moved (0,2,5)
    ExpectNear(child.WorldMatrix().Apply({0, 0, 0}), {0, 2, 5});
    // The point (1, 0, 0) moves to (2, 0, 0), turns to (0, 2, 0), doubles to (0, 4, 0) and rises
    // to (0, 4, 5).
    ExpectNear(child.WorldMatrix().Apply({1, 0, 0}), {0, 4, 5});
}

// The name becomes part of the generated test name, so it must be unique and contain only
// characters GoogleTest accepts there.
struct ConversionCase {
    const char* name;
    std::int16_t orient;
    double scale;
    V3 point, expected;
};

class Conversion : public SceneTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, TakesUpAxisToZThenScales)
{
    const ConversionCase& c = GetParam();
    CoordConversion conversion;
    conversion.orient = c.orient;
    conversion.scale = c.scale;
    const tvect::Transform<double> matrix = conversion.GetMatrix();
    ExpectNear(matrix.Apply(c.point), c.expected);
    // Conversion turns and scales about the origin, so it has no translation for any case.
    ExpectNear(matrix.t, {0, 0, 0});
}

// Orientations 1 to 5 are each tested with the vector that must end up along the Z axis; the turn
// about that axis is not pinned down. A value outside 0 to 5 means no turn, but the scale still
// applies, so (1, 2, 3) times 3 gives (3, 6, 9).
INSTANTIATE_TEST_SUITE_P(Placement, Conversion,
                         ::testing::Values(ConversionCase{"zUp", 0, 1, {1, 2, 3}, {1, 2, 3}},
                                           ConversionCase{"yUpCentimetres", 1, 0.01, {0, 1, 0}, {0, 0, 0.01}},
                                           ConversionCase{"xUp", 2, 1, {1, 0, 0}, {0, 0, 1}},
                                           ConversionCase{"minusZUp", 3, 1, {0, 0, 1}, {0, 0, -1}},
                                           ConversionCase{"minusYUp", 4, 1, {0, -1, 0}, {0, 0, 1}},
                                           ConversionCase{"minusXUp", 5, 2, {-1, 0, 0}, {0, 0, 2}},
                                           ConversionCase{"unknownOrientIsIdentity", 6, 3, {1, 2, 3}, {3, 6, 9}},
                                           ConversionCase{"zeroScaleIsZero", 1, 0, {1, 2, 3}, {0, 0, 0}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A scene whose locators place boxes; the scene owns every item.
class Bounds : public SceneTest {
protected:
    Locator* AddLocator(Scene& into, Locator* parent = nullptr)
    {
        auto* locator = new Locator;
        // Child locators are added to the scene as well: the link to a parent only places them,
        // and ownership stays with the scene.
        into.AddComponent(locator);
        if (parent != nullptr) {
            EXPECT_TRUE(ItemX::LinkSlots(parent, "parent", locator, "children"));
        }
        return locator;
    }
    Geometry* Show(Scene& into, Locator& locator, Geometry* geometry)
    {
        into.AddComponent(geometry);
        // The slot is added once and reused, so several geometries can be shown on one locator.
        // The order of the calls matters to the tests that stop at the first suitable one.
        if (locator.FindDestSlot("Geometry") == nullptr) {
            locator.AddDestSlot("Geometry");
        }
        EXPECT_TRUE(ItemX::LinkSlots(&locator, "Locator", geometry, "Geometry"));
        return geometry;
    }
    // The new geometry has no owner until Show adds it to a scene, so the result should go
    // straight there.
    TestGeometry* Box(const V3& min, const V3& max)
    {
        auto* mesh = new TestGeometry;
        mesh->box.min = min;
        mesh->box.max = max;
        return mesh;
    }
    Scene scene;
};

TEST_F(Bounds, TranslatedMeshAndHiddenLocator)
{
    Locator* locator = AddLocator(scene);
    Show(scene, *locator, Box({0, 0, 0}, {1, 2, 3}));
    TransformOf(*locator).position = {10, 0, 0};
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 0, 0));
    // The local box is moved by 10 along X, from 0..1 to 10..11.
    ExpectNear(scene.bounds.min, {10, 0, 0});
    ExpectNear(scene.bounds.max, {11, 2, 3});

    locator->SetVisible(false);
    EXPECT_FALSE(scene.ComputeBoundingBox(false, 0, 0));
    // A failed computation must clear the earlier box, or callers would go on using stale bounds.
    EXPECT_TRUE(scene.bounds.IsEmpty());
    EXPECT_TRUE(scene.ComputeBoundingBox(true, 0, 0));
}

TEST_F(Bounds, LocatorTreeWithRotationAndScale)
{
    Locator* root = AddLocator(scene);
    Locator* arm = AddLocator(scene, root);
    Locator* hand = AddLocator(scene, arm);
    TransformOf(*root).scale = {2, 2, 2};
    TransformOf(*arm).rotation = {0, 0, pi / 2};
    TransformOf(*arm).position = {1, 0, 0};
    TransformOf(*hand).position = {3, 0, 0};
    TransformOf(*hand).scale = {1, 0.5, 1};
    Show(scene, *root, Box({-1, -1, -1}, {1, 1, 1}));
    Show(scene, *hand, Box({0, 0, 0}, {2, 2, 2}));

    ASSERT_TRUE(scene.ComputeBoundingBox(false, 0, 0));
    // hand box (0..2, 0..1 after scale, 0..2) + (3,0,0), turned about Z: x -1..0, y 3..5;
    // moved by (1,0,0): x 0..1; then doubled: x 0..2, y 6..10, z 0..4.
    // root box doubled: -2..2 on every axis.
    ExpectNear(scene.bounds.min, {-2, -2, -2});
    ExpectNear(scene.bounds.max, {2, 10, 4});
}

TEST_F(Bounds, LocatorsThatLoopAreEachPlacedUpToTheLoop)
{
    // a and b each other's parent, as a scene stored before loops were refused holds them.
    Locator* a = AddLocator(scene);
    Locator* b = AddLocator(scene);
    // The links are forced because the ordinary way refuses a loop. With each locator above the
    // other, following parents without a stop would never end.
    tsltest::ForceParentLink(*a, *b);
    tsltest::ForceParentLink(*b, *a);
    TransformOf(*a).position = {10, 0, 0};
    TransformOf(*b).position = {0, 5, 0};
    Show(scene, *b, Box({0, 0, 0}, {1, 1, 1}));
    // Starting at b, its own (0, 5, 0) and then a's (10, 0, 0) are added, and the walk stops on
    // meeting b again. A second round would give (20, 10, 0). Starting at a gives the same sum in
    // the other order.
    EXPECT_EQ(b->WorldMatrix().t, (V3{10, 5, 0}));
    EXPECT_EQ(a->WorldMatrix().t, (V3{10, 5, 0}));
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 0, 0));
    ExpectNear(scene.bounds.min, {10, 5, 0});
    ExpectNear(scene.bounds.max, {11, 6, 1});
}

TEST_F(Bounds, FirstGeometryWithBoundsCountsAndPlainGeometryIsOrigin)
{
    Locator* locator = AddLocator(scene);
    TransformOf(*locator).position = {5, 6, 7};
    Show(scene, *locator, new TestGeometry);                 // empty box: asked, passed over
    Show(scene, *locator, new Geometry);                     // the origin
    Show(scene, *locator, Box({0, 0, 0}, {100, 100, 100}));  // not asked
    // The plain geometry counts as a single point, so the call succeeds with a box of no size at
    // the locator's position. An empty box, in contrast, lets the search go on to the next
    // geometry.
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 0, 0));
    ExpectNear(scene.bounds.min, {5, 6, 7});
    ExpectNear(scene.bounds.max, {5, 6, 7});
}

TEST_F(Bounds, SelectedOnlyAndNestedScenes)
{
    Locator* outer = AddLocator(scene);
    Show(scene, *outer, Box({0, 0, 0}, {1, 1, 1}));
    auto* nested = new Scene;
    scene.AddComponent(nested);
    Locator* picked = AddLocator(*nested);
    Locator* other = AddLocator(*nested);
    Show(*nested, *picked, Box({-5, 0, 0}, {-4, 1, 1}));
    Show(*nested, *other, Box({0, 0, 7}, {1, 1, 8}));
    // The move takes this box from z 7..8 to 8..9, the source of the 9 expected below.
    TransformOf(*other).position = {0, 0, 1};
    picked->SetSelected(true);

    ASSERT_TRUE(scene.ComputeBoundingBox(false, 0, 0));
    ExpectNear(scene.bounds.min, {-5, 0, 0});
    ExpectNear(scene.bounds.max, {1, 1, 9});

    // Unselected nested scene: only its selected locators; the outer one is unselected.
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 0));
    ExpectNear(scene.bounds.min, {-5, 0, 0});
    ExpectNear(scene.bounds.max, {-4, 1, 1});

    // Selected nested scene: all its visible locators.
    nested->SetSelected(true);
    // Hiding the unselected locator leaves the picked one as the only visible content, so the
    // bounds are as before. Once it is shown again it counts without being selected itself,
    // because its scene is selected.
    other->SetVisible(false);
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 0));
    ExpectNear(scene.bounds.min, {-5, 0, 0});
    ExpectNear(scene.bounds.max, {-4, 1, 1});
    other->SetVisible(true);
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 0));
    ExpectNear(scene.bounds.max, {1, 1, 9});

    nested->SetSelected(false);
    picked->SetSelected(false);
    // With neither the nested scene nor any locator selected there is nothing to measure.
    EXPECT_FALSE(scene.ComputeBoundingBox(false, 1, 0));
    EXPECT_TRUE(scene.bounds.IsEmpty());
}

// A mesh of two boxes, group 0 and group 1, with one part per group.
Mesh* TwoBoxMesh(Material& first, Material& second, const V3& offset)
{
    auto* mesh = new Mesh;
    mesh->data.AddBox(offset + V3{0, 0, 0}, offset + V3{1, 1, 1}, 0);
    mesh->data.AddBox(offset + V3{5, 5, 5}, offset + V3{6, 7, 8}, 1);
    // One part is added for each group, in group order: the first material goes with group 0, the
    // second with group 1.
    for (Material* material : {&first, &second}) {
        auto* part = new GeomPart;
        mesh->AddComponent(part);
        part->SetMaterial(material);
    }
    // Rebuild runs last, when both the polygons and the parts are in place.
    mesh->Rebuild();
    return mesh;
}

TEST_F(Bounds, ByMaterialCountsPolygonsOfSelectedMaterials)
{
    Material wood, steel;
    wood.SetSelected(true);
    Locator* locator = AddLocator(scene);
    TransformOf(*locator).position = {0, 0, 10};
    Show(scene, *locator, TwoBoxMesh(wood, steel, {0, 0, 0}));

    // Only wood is selected, so just the unit box of group 0 counts, raised by the locator to z
    // 10..11.
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 1));
    ExpectNear(scene.bounds.min, {0, 0, 10});
    ExpectNear(scene.bounds.max, {1, 1, 11});

    steel.SetSelected(true);
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 1));
    // The second box reaches (6, 7, 8), which the locator raises to z = 18.
    ExpectNear(scene.bounds.max, {6, 7, 18});

    // A selected but hidden material does not count.
    wood.SetVisible(false);
    ASSERT_TRUE(scene.ComputeBoundingBox(false, 1, 1));
    // With wood hidden only steel's box is left, and its lower corner (5, 5, 5) is raised to z =
    // 15.
    ExpectNear(scene.bounds.min, {5, 5, 15});
    wood.SetVisible(true);
    // The locator itself need not be selected; without byMaterial it must be.
    EXPECT_FALSE(scene.ComputeBoundingBox(false, 1, 0));
}

TEST_F(Bounds, ByMaterialStopsAtFirstMeshWithParts)
{
    Material wood, steel, glass;
    glass.SetSelected(true);
    Locator* locator = AddLocator(scene);
    Show(scene, *locator, new Mesh);                              // no parts: passed over
    Show(scene, *locator, TwoBoxMesh(wood, steel, {0, 0, 0}));    // nothing selected
    Show(scene, *locator, TwoBoxMesh(glass, glass, {20, 0, 0}));  // not looked at
    // The second mesh has parts, so the search ends there although none of its materials is
    // selected. Going on to the glass mesh would have found selected polygons and returned true.
    EXPECT_FALSE(scene.ComputeBoundingBox(false, 1, 1));
    EXPECT_TRUE(scene.bounds.IsEmpty());

    Locator* bare = AddLocator(scene);
    Show(scene, *bare, new Geometry);  // not a mesh
    // Plain geometry counts as a point when bounds are taken by locator, but it has no materials
    // to select, so here it adds nothing.
    EXPECT_FALSE(scene.ComputeBoundingBox(false, 1, 1));
}

TEST_F(Placement, DefaultsOfCameraMaterialTextureAndParts)
{
    Camera camera;
    EXPECT_EQ(camera.ComponentCount(), 4u);
    // The value is pi / 4 in single precision.
    EXPECT_FLOAT_EQ(camera.FOV, 0.7853982f);
    EXPECT_TRUE(camera.allowRotation);
    EXPECT_EQ(camera.targetPoint, (V3{0, 0, 0}));

    Material m;
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.ACmaterial, 1);
    // The colours are compared exactly, which works because the same float literals are expected
    // on both sides.
    EXPECT_EQ(m.diffuse, (tvect::V3<float>{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(m.specular, (tvect::V3<float>{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(m.ambient, 0.5f);
    EXPECT_EQ(m.diffuseAtt, 0.8f);
    EXPECT_EQ(m.specularAtt, 0.0f);
    EXPECT_EQ(m.shininess, 0.0f);
    EXPECT_EQ(m.transparentFactor, 0.0f);
    EXPECT_TRUE(m.textureAlphaAsTransparency);
    EXPECT_FALSE(m.disableTexture);
    EXPECT_EQ(m.mode2D, 0);
    EXPECT_EQ(m.pen, 4);
    EXPECT_EQ(m.contourThickness, 2.0f);
    EXPECT_EQ(m.fillColor, (tvect::V3<float>{1, 1, 1}));

    Texture texture;
    EXPECT_EQ(texture.path, (std::vector<std::string>{"", ""}));
    // This list runs parallel to the paths, so both start with the same number of entries.
    EXPECT_EQ(texture.pathSource, (std::vector<std::int16_t>{0, 0}));
    EXPECT_EQ(texture.image, nullptr);
    EXPECT_EQ(texture.Component(1), texture.FindSrcSlot("TexturePlacement"));

    TexturePlacement placement;
    EXPECT_EQ(placement.scale, (tvect::V2<float>{1, 1}));

    GeomPart part;
    EXPECT_EQ(part.firstElementId, -1);
    EXPECT_EQ(part.GetCounter(), 0);
    EXPECT_TRUE(part.IsSaved());
    // Both fields are moved off their defaults first; otherwise a Reset that did nothing would
    // pass.
    part.firstElementId = 12;
    part.counter = 3;
    part.Reset();
    EXPECT_EQ(part.firstElementId, -1);
    EXPECT_EQ(part.GetCounter(), 0);
}

}  // namespace
}  // namespace t3d
