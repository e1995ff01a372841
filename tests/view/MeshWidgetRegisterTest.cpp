// The mesh widget's registration in the view's real frames: the frame statistics, no ids
// and no passes for a placement under a hidden locator, a mesh hidden at the detail level,
// a box off screen or behind the eye, the picking frame's window, and the pass flags.
#include <gtest/gtest.h>

#include <functional>

#include "tests/view/MeshViewFixture.h"

namespace {

using tegl::PassFlag;

// A box's 6 quads are each split in two, which gives 12 triangles; its 12 edges leave out the
// diagonals of those splits.
constexpr uint32_t kCubeTriangles = 12, kCubeVertices = 8, kCubeEdges = 12, kCubePolygons = 6;

class MeshWidgetRegister : public tsltest::MeshView {
protected:
    // Each cube gets a locator of its own, so a test can place, hide or select one without
    // touching the others. The single null in the material list leaves part 0 without a material,
    // and the box reaches 0.5 to each side of the locator's origin.
    te3d::Mesh* AddCubeAt(t3d::ItemX& parent, double x, double y, double z)
    {
        t3d::Locator* locator = AddLocator(parent);
        Place(*locator, x, y, z);
        return AddMesh(*locator, {nullptr}, [](t3d::MeshData& data) {
            data.AddBox({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0);
        });
    }
    // The count comes from the mesh's first display set, so it is only meaningful after a
    // Capture() that built the set. The tests compare with it instead of kCubeVertices because the
    // display copy may hold more vertices than the cube has corners.
    static uint32_t DisplayVertices(const te3d::Mesh& mesh)
    {
        const te3d::GpuBlock& block = mesh.displaySets[0].vertexBlock;
        return tegl::BlockElementCount(block.byteSize, block.elementSize, block.usedCount);
    }
};

TEST_F(MeshWidgetRegister, TheStatisticsCountWhatEachPlacementReaches)
{
    te3d::Mesh* shown = AddCubeAt(*scene, 0, 0, 0);
    te3d::Mesh* offScreen = AddCubeAt(*scene, 100, 0, 0);
    te3d::Mesh* behindTheEye = AddCubeAt(*scene, 0, 0, 10);
    t3d::Locator* hiddenParent = AddLocator(*scene);
    hiddenParent->SetVisible(false);
    te3d::Mesh* underHidden = AddCubeAt(*hiddenParent, 0, 0, 0);
    te3d::Mesh* hiddenAtDetail = AddCubeAt(*scene, 0, 0, 0);
    // The locator stays visible here; only the mesh's mode for the first detail level hides it,
    // which is a different path from the hidden parent above.
    hiddenAtDetail->displayMode[0] = te3d::partHidden;
    shown->GetLocators().front()->SetSelected(true);

    Capture();
    const uint32_t displayVertices = DisplayVertices(*shown);
    EXPECT_GE(displayVertices, kCubeVertices);
    // The placement off screen still gets a complete display copy: being out of view takes away
    // its ids and passes, not its buffers.
    EXPECT_EQ(DisplayVertices(*offScreen), displayVertices);
    const uint32_t* stats = view->drawStats;
    // Of the five cubes only one is in view (12 triangles). Three count as drawn (36), since the
    // hidden parent and the hidden detail level take out the other two, and all five count as in
    // the scene (60).
    EXPECT_EQ(stats[0], kCubeTriangles) << "in view";
    EXPECT_EQ(stats[1], 3 * kCubeTriangles) << "drawn: every placement with a set and visible locators";
    EXPECT_EQ(stats[2], kCubeTriangles) << "selected";
    EXPECT_EQ(stats[3], 5 * kCubeTriangles) << "in the scene";
    // The remaining counters follow the same three drawn placements: 3 * 8 = 24 mesh vertices, 3 *
    // 12 = 36 edges and 3 * 6 = 18 polygons, with the display copies' vertices counted apart.
    EXPECT_EQ(stats[4], 3 * kCubeVertices);
    EXPECT_EQ(stats[5], 3 * displayVertices);
    EXPECT_EQ(stats[6], 3 * kCubeEdges);
    EXPECT_EQ(stats[7], 3 * kCubePolygons);

    // A placement in view takes one id for each display vertex, not for each corner of the mesh.
    EXPECT_EQ(WidgetOf(shown).idCount, displayVertices);
    EXPECT_EQ(WidgetOf(shown).passFlags, PassFlag(tegl::kPassSolid));
    for (const te3d::Mesh* mesh : {offScreen, behindTheEye, underHidden, hiddenAtDetail}) {
        EXPECT_EQ(WidgetOf(mesh).idCount, 0u);
        EXPECT_EQ(WidgetOf(mesh).passFlags, 0u);
    }
    EXPECT_EQ(WidgetOf(hiddenAtDetail).displaySet, nullptr);
    EXPECT_EQ(hiddenAtDetail->displaySets[0].vertexBlock.buffer, VK_NULL_HANDLE) << "nothing built for it";
}

TEST_F(MeshWidgetRegister, ThePickingFrameGivesIdsButNoPassOutsideItsWindow)
{
    te3d::Mesh* cube = AddCubeAt(*scene, 0, 0, 0);
    Capture();
    PointAt(5, 5);  // far from the cube
    // The ids are still handed out although the pointer is far away; only the pass flags drop to
    // zero, so the cube is numbered but not drawn for picking.
    EXPECT_EQ(WidgetOf(cube).idCount, DisplayVertices(*cube));
    EXPECT_EQ(WidgetOf(cube).passFlags, 0u);
    // The same cube with the pointer over it gets its pass back, which shows that the zero above
    // came from the pointer's position and not from the mesh.
    PointAt(200, 160);
    EXPECT_EQ(WidgetOf(cube).passFlags, PassFlag(tegl::kPassSolid));
}

TEST_F(MeshWidgetRegister, ThePassFlagsFollowTheModeTheMeshAndItsState)
{
    te3d::Mesh* cube = AddCubeAt(*scene, 0, 0, 0);
    t3d::Locator* locator = cube->GetLocators().front();
    te3d::Material* material = AddMaterial(0.5f, 0.5f, 0.5f);
    cube->parts[0]->SetMaterial(material);
    const uint32_t solid = PassFlag(tegl::kPassSolid), transparent = PassFlag(tegl::kPassTransparent),
                   wire = PassFlag(tegl::kPassWire), edges = PassFlag(tegl::kPassEdges),
                   outline = PassFlag(tegl::kPassEdgesOnTop), points = PassFlag(tegl::kPassPoints),
                   guides = PassFlag(tegl::kPassGuides3D);
    // The last field is the value the widget ends up with, not the one set on the mesh: GLDisplay
    // 1 without drawWire is expected to come out as 0.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        uint32_t flags, glDisplay;
    };
    // The lambdas capture by reference and run only in the loop below, so building the table
    // changes nothing.
    const Case cases[] = {
        {"shaded", [] {}, solid, 0},
        {"wire only with wire drawn",
         [&] {
             // Wire replaces solid only when both the view draws wire and the mesh asks for it.
             // With GLDisplay alone, as in the next row, the cube falls back to solid and does not
             // vanish.
             mode.drawWire = true;
             cube->GLDisplay = 1;
         },
         wire, 1},
        {"wire only without wire drawn: solid", [&] { cube->GLDisplay = 1; }, solid, 0},
        {"solid and wire",
         [&] {
             mode.drawWire = true;
             cube->GLDisplay = 2;
         },
         solid | wire, 2},
        {"edges", [&] { mode.drawEdges = true; }, solid | edges, 0},
        {"hovered: outlined", [&] { PointAt(200, 160); }, solid | outline, 0},
        {"selected in item mode: no outline of its own", [&] { locator->SetSelected(true); }, solid, 0},
        {"vertex mode on the selected placement",
         [&] {
             // In the element modes the selected placement shows its wire without drawWire; vertex
             // mode adds points to that, polygon mode does not.
             tegl::EditorViewSettings().selectionMode = 2;
             locator->SetSelected(true);
         },
         solid | wire | points, 0},
        {"polygon mode on the selected placement, hovered: no outline",
         [&] {
             tegl::EditorViewSettings().selectionMode = 4;
             locator->SetSelected(true);
             // The same hover outlines the cube in the plain shaded case; on a selected placement
             // in polygon mode it must not.
             PointAt(200, 160);
         },
         solid | wire, 0},
        {"the host's hard edges", [&] { page.showACEdges = true; }, solid | wire, 0},
        {"material mode with the part's material selected: outlined",
         [&] {
             // Here the outline depends on the selection of the part's material. The next row
             // selects the placement instead and expects no outline.
             tegl::EditorViewSettings().selectionMode = 1;
             material->SetSelected(true);
         },
         solid | outline, 0},
        {"material mode, the placement selected: no outline",
         [&] {
             tegl::EditorViewSettings().selectionMode = 1;
             locator->SetSelected(true);
         },
         solid, 0},
        {"bounding box with wire drawn",
         [&] {
             // drawWire is on as well, yet with GLDisplay at 0 the expected flags hold the guides
             // and no wire.
             cube->showBoundingBox = true;
             mode.drawWire = true;
         },
         solid | guides, 0},
        {"face normals", [&] { cube->showNormals_faces = true; }, solid | guides, 0},
        {"a transparent part", [&] { material->transparentFactor = 0.5f; }, transparent, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One cube serves all rows, so each row starts by undoing what earlier ones set. The
        // material's transparentFactor is not among the things put back, so the row that changes
        // it has to stay last; a new row that changes other state needs its reset here.
        tegl::EditorViewSettings() = savedSettings;
        mode = tegl::ViewDisplayMode{};
        page.showACEdges = false;
        cube->GLDisplay = 0;
        cube->showBoundingBox = cube->showNormals_faces = false;
        locator->SetSelected(false);
        material->SetSelected(false);
        // Both the hover and the pointer's presence are cleared; otherwise a row that pointed at
        // the cube would leave its outline to the next one.
        view->registry.ResetHover();
        view->pointerInside = 0;
        // The set-up has to come before the frame, because the widget's flags are worked out when
        // the frame registers it. A hover made by PointAt() in the set-up carries over into this
        // frame.
        c.setUp();
        Capture();
        const tegl::Widget_Mesh& widget = WidgetOf(cube);
        EXPECT_EQ(widget.passFlags, c.flags);
        EXPECT_EQ(widget.glDisplay, c.glDisplay);
    }
}

TEST_F(MeshWidgetRegister, TwoLocatorsOfOneMeshAreTwoWidgetsSelectedApart)
{
    t3d::Locator* first = AddLocator(*scene);
    t3d::Locator* second = AddLocator(*scene);
    // The boxes are 0.6 wide, so a shift of 0.8 leaves a gap of 0.2 between the two placements.
    Place(*second, 0.8, 0, 0);
    te3d::Mesh* cube = AddMesh(*first, {nullptr}, [](t3d::MeshData& data) {
        data.AddBox({-0.3, -0.3, -0.3}, {0.3, 0.3, 0.3}, 0);
    });
    // AddMesh() tied the mesh to the first locator only; this link gives the same mesh its second
    // placement.
    t3d::ItemX::LinkSlots(second, "Locator", cube, "Geometry");
    first->SetSelected(true);
    Capture();
    const auto& widgets = view->WidgetSet().meshWidgets;
    ASSERT_EQ(widgets.size(), 2u);
    const tegl::Widget_Mesh &a = widgets.front(), &b = widgets.back();
    EXPECT_NE(a.locator, b.locator);
    EXPECT_GT(a.idCount, 0u);
    // Overlapping blocks would let an id under the pointer stand for either placement. The
    // comparison relies on the widgets being listed in the order of their ids.
    EXPECT_GE(b.firstId, a.firstId + a.idCount) << "separate id blocks";
    for (const tegl::Widget_Mesh& widget : widgets) EXPECT_EQ(widget.isSelected, widget.locator == first);
}

TEST_F(MeshWidgetRegister, ASelectedParentMarksThePlacementUnlessItsOwnerIsSelected)
{
    t3d::Locator* parent = AddLocator(*scene);
    te3d::Mesh* cube = AddCubeAt(*parent, 0, 0, 0);
    parent->SetSelected(true);
    Capture();
    EXPECT_TRUE(WidgetOf(cube).isSelected);
    EXPECT_TRUE(WidgetOf(cube).isSelectedByAncestor);
    t3d::Locator* placement = cube->GetLocators().front();
    ASSERT_NE(placement->GetOwner(), nullptr);
    // The parent stays selected, so only the owner's selection can have turned both flags off in
    // the second frame.
    placement->GetOwner()->SetSelected(true);
    Capture();
    EXPECT_FALSE(WidgetOf(cube).isSelected);
    EXPECT_FALSE(WidgetOf(cube).isSelectedByAncestor);
}

TEST_F(MeshWidgetRegister, PartsGoToTheSolidOrTransparentPassAndThePickingPassDrawsBoth)
{
    te3d::Material* glass = AddMaterial(0, 0, 1);
    glass->transparentFactor = 0.5f;
    // Part 0 without material on the left half of the front face, part 1 of glass on the right.
    te3d::Mesh* mesh = AddMesh(*AddLocator(*scene), {nullptr, glass}, [](t3d::MeshData& data) {
        // The boxes meet at x = 0, so the front face is divided down its middle between the two
        // parts.
        data.AddBox({-0.5, -0.5, -0.5}, {0.0, 0.5, 0.5}, 0);
        data.AddBox({0.0, -0.5, -0.5}, {0.5, 0.5, 0.5}, 1);
    });
    Capture();
    const tegl::Widget_Mesh& widget = WidgetOf(mesh);
    EXPECT_EQ(widget.opaqueParts, std::vector<uint32_t>{0});
    EXPECT_EQ(widget.transparentParts, std::vector<uint32_t>{1});
    EXPECT_EQ(widget.passFlags, PassFlag(tegl::kPassSolid) | PassFlag(tegl::kPassTransparent));
    // The image's middle is at x = 200, so 150 falls on the part without material and 250 on the
    // glass. Hitting the widget at both shows that picking also sees transparent parts, and the
    // slot tells which one was hit.
    for (const float x : {150.0f, 250.0f}) {
        PointAt(x, 160);
        EXPECT_EQ(view->registry.GetHoveredWidget(), &widget) << "at " << x;
        EXPECT_EQ(WidgetOf(mesh).HoveredMaterialSlot(), x < 200 ? 0u : 1u);
    }
}

}  // namespace
