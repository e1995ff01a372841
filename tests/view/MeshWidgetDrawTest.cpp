// The mesh widget's passes drawn for real and judged by regions of the picture: each
// display mode's look, the material flags' visible effects, the stencil marks of hovered
// and selected meshes as the outline pass sees them, edge ids running on across meshes,
// edge and outline widths, vertex points, host pen and contour colours, and the hovered
// element listed for the highlight.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libpart/te3d/LibraryObject.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tests/view/MeshViewFixture.h"
#include "view/MeshWidgetPush.h"

namespace {

using tsltest::Expected;
using tsltest::Frame;
using tsltest::Rgba;

// Half the cube's side. Its front face lies at z = 0.5, which is 2.5 from the eye at z = 3.
constexpr double kHalf = 0.5;
constexpr uint32_t kRow = 160;  // through the middle of the front face
// The diffuse colours AddCube gives its two materials. They have to change together, or the checks
// compare with a colour that is not in the picture.
const Rgba kFront = Expected(0.8f, 0.0f, 0.0f, tsltest::kAny);
const Rgba kSides = Expected(0.0f, 0.8f, 0.0f, tsltest::kAny);

// Compares red, green and blue in steps of 0 to 255 and leaves alpha out. The tolerance takes up
// rounding in the shader and the picture.
bool Near(Rgba a, Rgba b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The pixels of the row from x0 to x1 (exclusive) that show the colour.
uint32_t CountInRow(const Frame& frame, uint32_t y, uint32_t x0, uint32_t x1, Rgba colour)
{
    uint32_t count = 0;
    for (uint32_t x = x0; x < x1; ++x) count += Near(frame.At(x, y), colour) ? 1 : 0;
    return count;
}

// Takes a corner pixel for the background, so it holds as long as nothing is drawn there. Inside
// MeshWidgetDraw the member of the same name hides it and reads the colour from the settings
// instead.
Rgba Background(const Frame& frame) { return frame.At(1, 1); }

// Searches a square of 2 * reach + 1 pixels a side, which allows for a line falling a pixel to
// either side of its computed place. The square must lie inside the picture, since the coordinates
// are cast to unsigned.
bool AnyNear(const Frame& frame, float cx, float cy, int reach, Rgba colour)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (Near(frame.At(static_cast<uint32_t>(cx + dx), static_cast<uint32_t>(cy + dy)), colour)) return true;
    return false;
}

class MeshWidgetDraw : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        mode.solidVariant = 1;  // flat diffuse colours
        AddCube();
    }
    void TearDown() override
    {
        // The project and the host are shared by the whole program. Pens left in them would colour
        // the edges of the next test.
        host::HostProject::Get().Clear();
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Uninstall();
        MeshView::TearDown();
    }
    // Without a parent the placement hangs from the scene itself. The four members are
    // overwritten, and after ResetScene they still name objects of the old scene, so this has to
    // run again before they are used.
    void AddCube(t3d::ItemX* parent = nullptr)
    {
        placement = AddLocator(parent ? *parent : *scene);
        sides = AddMaterial(0.0f, 0.8f, 0.0f);
        front = AddMaterial(0.8f, 0.0f, 0.0f);
        cube = AddTwoPartCube(*placement, kHalf, sides, front);
    }
    // The host answers the pen in the colour.
    static void HostPen(int16_t index, double r, double g, double b)
    {
        // Installs the host and adds one pen to its project, found later by its index. Without
        // this call a test runs with no pen to read.
        host::StandInHost::Get().Install();
        API_AttributeRecord pen;
        pen.header.typeID = API_PenID;
        pen.header.index = index;
        pen.penColor = {r, g, b};
        host::HostProject::Get().attributes.push_back(pen);
    }
    // Columns of the front face's left and right borders, and its top and bottom rows.
    float Left() const { return PixelOf(-kHalf, 0, kHalf).x; }
    // At 2.5 from the eye a pixel spans 2.5 * tan(22.5°) / 160 = 0.00647 units, so half a unit is
    // about 77.25 pixels. The borders lie near columns 122.75 and 277.25, and the top near row
    // 82.75.
    float Right() const { return PixelOf(kHalf, 0, kHalf).x; }
    float Top() const { return PixelOf(0, kHalf, kHalf).y; }
    Rgba Background() const { return tsltest::Bytes(tegl::EditorViewSettings().colorOf3DViewBackground); }
    // Inside the front face, clear of its borders.
    Rgba Inside(const Frame& frame) const { return frame.At(200, kRow); }

    t3d::Locator* placement = nullptr;
    te3d::Material* sides = nullptr;
    te3d::Material* front = nullptr;
    te3d::Mesh* cube = nullptr;
};

TEST_F(MeshWidgetDraw, EachDisplayModeGivesItsPicture)
{
    const tegl::ViewEditorSettings& editor = tegl::EditorViewSettings();
    const Rgba highlight = tsltest::Bytes(editor.colorOfHighlight);
    const auto left = static_cast<uint32_t>(Left());
    // The functions capture by reference, so they see the cube and materials that the loop has
    // just made and not those present when the table was written.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void(const Frame&)> check;
    };
    const Case cases[] = {
        {"solid", [] {},
         [&](const Frame& frame) {
             // Columns 125 to 274 and rows 90 to 230 keep clear of the borders, where smoothed
             // pixels would match neither colour.
             EXPECT_TRUE(tsltest::RegionIs(frame, left + 3, 90, static_cast<uint32_t>(Right()) - 3, 230, kFront));
             EXPECT_TRUE(tsltest::RegionIs(frame, 0, 0, left - 3, tsltest::kViewHeight, Background()));
         }},
        {"transparent: the front half over the background",
         [&] {
             mode.solidVariant = 0;  // lit, whose alpha is one minus the transparency
             // Otherwise the cube's own green back faces would be seen through the half-clear
             // front instead of the background.
             cube->hideBackFaces = true;
             front->transparentFactor = 0.5f;
         },
         [&](const Frame& frame) {
             const Rgba shown = Inside(frame), background = Background();
             EXPECT_GT(shown.r, shown.g + 20) << "the red face shows";
             EXPECT_GT(shown.g, 40) << "the grey background shows through";
             EXPECT_LT(shown.r, background.r + 5);
         }},
        {"wire only: dark lines on the borders, nothing inside",
         [&] {
             mode.drawWire = true;
             // The display mode adds the lines; this setting of the mesh is what takes the fill
             // away. With drawWire alone the face stays filled, as the contour pen test shows.
             cube->GLDisplay = 1;
         },
         [&](const Frame& frame) {
             EXPECT_TRUE(Near(Inside(frame), Background()));
             // A background of 0.9 covered by black at 0.75 leaves 0.9 * 0.25 = 0.225.
             EXPECT_TRUE(AnyNear(frame, Left(), kRow, 1, Expected(0.225f, 0.225f, 0.225f, tsltest::kAny)))
                 << "black at 0.75 over the grey";
         }},
        {"edges: the silhouette in the part's host pen",
         [&] {
             mode.drawEdges = true;
             HostPen(4, 0.0, 0.0, 1.0);  // the materials' pen
         },
         [&](const Frame& frame) {
             EXPECT_TRUE(AnyNear(frame, Left(), kRow, 1, Expected(0, 0, 1, tsltest::kAny)));
             EXPECT_TRUE(Near(Inside(frame), kFront));
         }},
        {"outline: the hovered mesh ringed outside only", [&] { PointAt(200, kRow); },
         [&](const Frame& frame) {
             // Thirteen columns across the border hold just two highlighted ones. The next checks
             // place them outside: column left - 1 has the colour and left + 2, on the face, does
             // not.
             EXPECT_EQ(CountInRow(frame, kRow, left - 6, left + 7, highlight), 2u);
             EXPECT_TRUE(Near(frame.At(left - 1, kRow), highlight));
             EXPECT_FALSE(Near(frame.At(left + 2, kRow), highlight));
         }},
        {"points: the corners in magenta",
         [&] {
             mode.drawPoints = true;
             tegl::EditorViewSettings().selectionMode = 2;
             placement->SetSelected(true);
         },
         [&](const Frame& frame) {
             const Rgba magenta = Expected(0.9f, 0.0f, 0.9f, tsltest::kAny);
             EXPECT_TRUE(AnyNear(frame, Left(), Top(), 1, magenta));
             EXPECT_TRUE(AnyNear(frame, Right(), Top(), 1, magenta));
             // The face's centre is far from every corner, so magenta there would mean points
             // drawn where no vertex is.
             EXPECT_FALSE(AnyNear(frame, 200, kRow, 10, magenta));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        // A case may change the settings, the mode, the scene and the host, so all are put back
        // for the next one. The default mode shows overlays otherwise than the fixture wants,
        // which is why that flag is set again.
        tegl::EditorViewSettings() = savedSettings;
        mode = tegl::ViewDisplayMode{};
        mode.solidVariant = 1;
        mode.showOverlays = false;
        AddCube();
        c.setUp();  // before the first frame, which uploads the materials
        const Frame frame = Capture();
        c.check(frame);
        // HasFailure stays true for the rest of the test, so after one failed case the pictures of
        // the later ones are saved as well.
        if (HasFailure()) frame.Save(c.name);
        host::HostProject::Get().Clear();
    }
}

TEST_F(MeshWidgetDraw, TheMaterialFlagsShowOnTheFace)
{
    t3d::Locator* parent = nullptr;
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void(const Frame&)> check;
    };
    // The checker marks two 3 x 3 squares of every 6 x 6 cell: (0, 0) is marked, (0, 3) not.
    auto checker = [](const Frame& frame, uint32_t x, uint32_t y) { return frame.At(x - x % 6, y - y % 6); };
    // Both step back to the start of the 6 x 6 cell. For (200, 160) that is (198, 156), which is
    // marked, and this one reads three rows lower at (198, 159), which is not.
    auto plain = [](const Frame& frame, uint32_t x, uint32_t y) { return frame.At(x - x % 6, y - y % 6 + 3); };
    // Filled by the case of the selected cube and read by the one selected through its parent, so
    // these two cases must keep their order.
    Rgba strongChecker{};
    const Case cases[] = {
        {"nothing set: the flat colour", [] {}, [&](const Frame& frame) { EXPECT_TRUE(Near(Inside(frame), kFront)); }},
        {"selected: a checker",
         [&] {
             AddCube();
             placement->SetSelected(true);
         },
         [&](const Frame& frame) {
             strongChecker = checker(frame, 200, kRow);
             EXPECT_FALSE(Near(strongChecker, kFront));
             EXPECT_TRUE(Near(plain(frame, 200, kRow), kFront));
         }},
        {"selected through its parent: a weaker checker",
         [&] {
             // The placement under a selected locator of its own.
             parent = AddLocator(*scene);
             // The locator above is selected and the cube's own placement is not. The loop then
             // builds the cube under it.
             parent->SetSelected(true);
         },
         [&](const Frame& frame) {
             const Rgba weak = checker(frame, 200, kRow);
             EXPECT_FALSE(Near(weak, kFront));
             EXPECT_FALSE(Near(weak, strongChecker));
             EXPECT_TRUE(Near(plain(frame, 200, kRow), kFront));
         }},
        {"hovered: tinted all over",
         [&] {
             AddCube();
             PointAt(200, kRow);
         },
         [&](const Frame& frame) {
             EXPECT_FALSE(Near(Inside(frame), kFront));
             // A marked and an unmarked pixel agree, so the hover changes the whole face evenly
             // and is not a checker.
             EXPECT_TRUE(Near(checker(frame, 200, kRow), plain(frame, 200, kRow)));
         }},
        {"element mode on the selected placement: darkened",
         [&] {
             AddCube();
             tegl::EditorViewSettings().selectionMode = 4;
             placement->SetSelected(true);
         },
         [&](const Frame& frame) {
             const Rgba shown = Inside(frame);
             EXPECT_LT(shown.r, kFront.r - 10);
             EXPECT_LE(shown.g, 2);
         }},
        {"front part not filled: the back faces behind it are drawn",
         [&] {
             AddCube();
             // With the front part unfilled the eye looks into the cube and sees the far sides
             // from within, in green. The case after this one hides those too.
             front->mode2D = 4;
         },
         [&](const Frame& frame) { EXPECT_TRUE(Near(Inside(frame), kSides)); }},
        {"front part not filled, back faces hidden: the background",
         [&] {
             AddCube();
             front->mode2D = 4;
             cube->hideBackFaces = true;
         },
         [&](const Frame& frame) { EXPECT_TRUE(Near(Inside(frame), Background())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        tegl::EditorViewSettings() = savedSettings;
        parent = nullptr;
        // Cleared because the null decides below whether the case built its own cube. A pointer
        // left from the case before would leave the new scene empty.
        cube = nullptr;
        c.setUp();
        if (!cube) AddCube(parent);
        const Frame frame = Capture();
        c.check(frame);
        if (HasFailure()) frame.Save(c.name);
    }
}

TEST_F(MeshWidgetDraw, TheHoveredMeshsOutlineIsDrawnOverASelectedMeshButNotOverItself)
{
    // S in front on the left, selected; H behind on the right, hovered, its left border
    // lying over S in the picture.
    ResetScene();
    t3d::Locator* s = AddLocator(*scene);
    Place(*s, -0.3, 0.0, 0.0);
    AddTwoPartCube(*s, 0.4, AddMaterial(0, 0.8f, 0), AddMaterial(0.8f, 0, 0));
    t3d::Locator* h = AddLocator(*scene);
    // H reaches from x = -0.1 to 0.7 with its front at z = -0.1, and S from -0.7 to 0.1 with its
    // front at 0.4, so S covers H's left edge.
    Place(*h, 0.3, 0.0, -0.5);
    AddTwoPartCube(*h, 0.4, AddMaterial(0, 0.8f, 0), AddMaterial(0, 0, 0.8f));
    s->SetSelected(true);
    Capture();
    const float hLeft = PixelOf(-0.1, 0, -0.1).x, sRight = PixelOf(0.1, 0, 0.4).x;
    // H's left border falls near column 187.5 and S's right one near 214.9. The strip between them
    // is where H lies hidden behind S, and it must be wide enough for the columns counted below.
    ASSERT_LT(hLeft + 6, sRight);
    PointAt(sRight + 20, kRow);  // over H's own face
    // H was added second, so its widget is the last one. If the pick had found S, the rest of the
    // test would judge the wrong outline.
    ASSERT_EQ(view->registry.GetHoveredWidget(), &view->WidgetSet().meshWidgets.back());
    const Frame frame = Capture();
    const Rgba highlight = tsltest::Bytes(tegl::EditorViewSettings().colorOfHighlight);
    // Over S (stencil 0x0F, not 0xFF) H's outline shows outside H's border; inside it, H's
    // own mark holds it back even where S hides H.
    const auto border = static_cast<uint32_t>(hLeft);
    EXPECT_EQ(CountInRow(frame, kRow, border - 4, border + 5, highlight), 2u);
    EXPECT_TRUE(Near(frame.At(border - 1, kRow), highlight));
    // Over its own pixels (0xFF) it does not: right of S, inside H's face.
    EXPECT_EQ(CountInRow(frame, kRow, static_cast<uint32_t>(sRight) + 3, static_cast<uint32_t>(sRight) + 40, highlight),
              0u);
    if (HasFailure()) frame.Save("hovered over selected");
}

TEST_F(MeshWidgetDraw, ASelectedMaterialsOutlineStaysOutsideItsMesh)
{
    tegl::EditorViewSettings().selectionMode = 1;
    // The material is selected and not the placement, so the outline has to find its mesh through
    // the part that uses it.
    front->SetSelected(true);
    Capture();
    const Frame frame = Capture();
    const Rgba selection = tsltest::Bytes(tegl::EditorViewSettings().colorOfSelection);
    const auto left = static_cast<uint32_t>(Left());
    // Eight wide, half of it outside; the inner half falls on the stencil mark 0x0F.
    EXPECT_EQ(CountInRow(frame, kRow, left - 6, left + 7, selection), 2u);
    EXPECT_TRUE(Near(frame.At(left - 1, kRow), selection));
    EXPECT_TRUE(Near(frame.At(left + 2, kRow), kFront));
    if (HasFailure()) frame.Save("selected material");
}

TEST_F(MeshWidgetDraw, EdgesAreFourWideHalfOnEachSideOfTheBorder)
{
    mode.drawEdges = true;
    HostPen(4, 0.0, 0.0, 1.0);
    Capture();
    const Frame frame = Capture();
    const auto left = static_cast<uint32_t>(Left());
    const Rgba blue = Expected(0, 0, 1, tsltest::kAny);
    // Thickness 4 is two pixels at this view's size (the shader takes half the thickness).
    EXPECT_EQ(CountInRow(frame, kRow, left - 6, left + 7, blue), 2u);
    // The border lies near 122.75, so a line of two pixels runs from 121.75 to 123.75 and covers
    // the centres of columns 122 and 123.
    EXPECT_TRUE(Near(frame.At(left, kRow), blue));
    EXPECT_TRUE(Near(frame.At(left + 1, kRow), blue));
    EXPECT_TRUE(Near(frame.At(left + 3, kRow), kFront));
    if (HasFailure()) frame.Save("edges");
}

TEST_F(MeshWidgetDraw, APenTheHostCannotReadLeavesTheEdgesBlack)
{
    mode.drawEdges = true;
    host::StandInHost::Get().Install();  // no pens at all
    Capture();
    const Frame frame = Capture();
    EXPECT_TRUE(AnyNear(frame, Left(), kRow, 1, Expected(0, 0, 0, tsltest::kAny)));
    // Three different values, so that a failed read which wrote zeros, or black, into the colour
    // would be noticed.
    float colour[3] = {0.25f, 0.5f, 0.75f};
    EXPECT_FALSE(tegl::GetPenColor(4, colour));
    EXPECT_EQ(colour[1], 0.5f) << "unchanged";
    HostPen(9, 0.1, 0.2, 0.3);
    EXPECT_TRUE(tegl::GetPenColor(9, colour));
    EXPECT_FLOAT_EQ(colour[2], 0.3f);
}

TEST_F(MeshWidgetDraw, HardEdgesShowInTheContourPenOfTheLibrarySettings)
{
    // The colour passes through several hands: the settings object in the scene names pen 7, the
    // host gives its colour, and the frame leaves it in the view's contourColour, from which the
    // hard edges are drawn.
    HostPen(7, 0.0, 1.0, 0.0);
    auto* settings = new te3d::LibraryObject;
    settings->symbolLinePen = 7;
    scene->AddComponent(settings);
    page.showACEdges = true;
    mode.drawWire = true;
    Capture();
    const Frame frame = Capture();
    EXPECT_FLOAT_EQ(view->contourColour[1], 1.0f);
    // The border line in green at 0.8, over the face or the background.
    bool green = false;
    for (uint32_t x = static_cast<uint32_t>(Left()) - 1; x <= static_cast<uint32_t>(Left()) + 1; ++x) {
        const Rgba p = frame.At(x, kRow);
        // Green at 0.8 gives about (41, 204, 0) over the red face and (46, 250, 46) over the grey,
        // so these limits accept both.
        green = green || (p.g > 200 && p.r < 60 && p.b < 60);
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(Near(Inside(frame), kFront));
    if (HasFailure()) frame.Save("contour pen");
    // A pen the host does not know leaves the contour black.
    settings->symbolLinePen = 8;
    Capture();
    EXPECT_EQ(view->contourColour[1], 0.0f);
}

TEST_F(MeshWidgetDraw, EdgeIdsRunOnFromMeshToMeshAndAPartWithPenZeroIsCountedNotDrawn)
{
    // "EdgeIDs (Debug)": white faces, edges written as their ids on black.
    struct Case {
        int16_t firstPen;
        std::set<uint32_t> first, second;
    };
    // The first polygon has ten edges and the second five, so the ids run from 1 to 10 and on from
    // 11 to 15. With pen 0 the first shows none, yet the second must still begin at 11.
    std::set<uint32_t> oneToTen, elevenToFifteen;
    for (uint32_t id = 1; id <= 10; ++id) oneToTen.insert(id);
    for (uint32_t id = 11; id <= 15; ++id) elevenToFifteen.insert(id);
    for (const Case& c : {Case{4, oneToTen, elevenToFifteen}, Case{0, {}, elevenToFifteen}}) {
        SCOPED_TRACE(testing::Message() << "first mesh's pen " << c.firstPen);
        ResetScene();
        // The nine values follow the order in which ViewDisplayMode declares its fields, so a
        // field put in between would shift the ones after it.
        mode = tegl::ViewDisplayMode{true, false, true, false, 2, 1, false, 0, 2};
        te3d::Material* material = AddMaterial(1, 1, 1);
        material->pen = c.firstPen;
        // Added first, so that it takes the lower ids. With radius 0.6 about x = -0.8 and 0.8, the
        // two polygons stay in their own halves of the picture, by which the ids are sorted below.
        AddMesh(*AddLocator(*scene), {material},
                [](t3d::MeshData& data) { AddRegularPolygon(data, 10, -0.8, 0, 0.6); });
        AddMesh(*AddLocator(*scene), {nullptr}, [](t3d::MeshData& data) { AddRegularPolygon(data, 5, 0.8, 0, 0.6); });
        Capture();
        const Frame frame = Capture();
        std::set<uint32_t> seen[2];
        for (uint32_t y = 0; y < frame.height; ++y)
            for (uint32_t x = 0; x < frame.width; ++x) {
                const Rgba p = frame.At(x, y);
                // An id is written with its lowest byte in red, then green, then blue. Black is
                // the background and white the faces; any other value counts as an id, so even one
                // blended pixel would upset the exact sets.
                const auto id = static_cast<uint32_t>(p.r | p.g << 8 | p.b << 16);
                if (id != 0 && id != 0xFFFFFFu) seen[x < frame.width / 2 ? 0 : 1].insert(id);
            }
        EXPECT_EQ(seen[0], c.first);
        EXPECT_EQ(seen[1], c.second);
        if (HasFailure()) frame.Save("edge ids");
    }
}

TEST_F(MeshWidgetDraw, TheHoveredElementOfASelectedPlacementIsListedForTheHighlight)
{
    placement->SetSelected(true);
    struct Case {
        int16_t selectionMode;
        float x, y;
        size_t points;
    };
    // Near the top-left corner: the vertex; near the left border: that edge; the quad: two triangles.
    for (const Case& c : {Case{2, 130, 90, 3}, Case{3, 130, 160, 3}, Case{4, 200, 160, 6}}) {
        SCOPED_TRACE(testing::Message() << "selection mode " << c.selectionMode);
        tegl::EditorViewSettings().selectionMode = c.selectionMode;
        // One frame is drawn in the new selection mode before the pick, and another after it,
        // because the list is read from the frame that shows the hover.
        Capture();
        PointAt(c.x, c.y);
        Capture();
        const std::vector<tegl::ElementOverlayPoint>& points = view->elementOverlay;
        ASSERT_EQ(points.size(), c.points);
        for (const tegl::ElementOverlayPoint& point : points) EXPECT_FLOAT_EQ(point.w, 6.0f * view->uiScale);
        if (c.selectionMode != 2) {
            // Of the three points listed for an edge the first two are checked, while for the quad
            // all six are. Each must be a corner of the front face, at z = 0.5 and x = -0.5 or
            // 0.5.
            for (size_t i = 0; i < (c.selectionMode == 3 ? 2 : points.size()); ++i) {
                EXPECT_FLOAT_EQ(points[i].z, static_cast<float>(kHalf));
                EXPECT_FLOAT_EQ(std::abs(points[i].x), static_cast<float>(kHalf));
            }
        } else {
            // The pointer at (130, 90) is about seven pixels right of and below the corner at
            // (122.75, 82.75), so the top left vertex must be the one found.
            EXPECT_FLOAT_EQ(points[0].x, static_cast<float>(-kHalf));
            EXPECT_FLOAT_EQ(points[0].y, static_cast<float>(kHalf));
            EXPECT_FLOAT_EQ(points[0].z, static_cast<float>(kHalf));
        }
    }
    // An unselected placement lists nothing: it is hovered as a whole.
    placement->SetSelected(false);
    Capture();
    PointAt(200, 160);
    Capture();
    EXPECT_TRUE(view->elementOverlay.empty());
}

}  // namespace

namespace {

class MeshWidgetGuides : public tsltest::MeshView {};

TEST_F(MeshWidgetGuides, TheBoxOfAnUnselectedPlacementIsDrawnInTheWireColourAtHalf)
{
    te3d::Mesh* cube = AddTwoPartCube(*AddLocator(*scene), kHalf, nullptr, nullptr);
    cube->showBoundingBox = true;
    mode.drawWire = true;
    // With the fill off, a dark pixel on the border can come from lines alone, and the middle must
    // show the background.
    mode.drawSolid = false;
    const Frame frame = Capture();
    // Black at 0.5 over the grey background along the front square's border.
    const Rgba half = tsltest::Blended(Expected(0, 0, 0, 0.5f), Background(frame));
    EXPECT_TRUE(AnyNear(frame, PixelOf(-kHalf, 0, kHalf).x, kRow, 1, half));
    EXPECT_TRUE(Near(frame.At(200, kRow), Background(frame)));
    const tegl::TVulkan& painter = view->Device();
    EXPECT_EQ(painter.strokeColor.x, 0.0f) << "the painter's colour is put back";
    EXPECT_EQ(painter.strokeColor.w, 1.0f);
    if (HasFailure()) frame.Save("bounding box");
}

TEST_F(MeshWidgetGuides, NormalsAreDrawnFromTheCornersAndTheCentreAlongTheirLength)
{
    // A square in the plane y = 0 facing +y, seen edge-on: only its normals show.
    te3d::Mesh* square = AddMesh(*AddLocator(*scene), {nullptr}, [](t3d::MeshData& data) {
        // The positions need their map before the first vertex is added. The corners run near
        // left, near right, far right, far left, which by the right-hand rule faces +y.
        data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
        for (const tvect::V3<double>& p :
             {tvect::V3<double>{-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}, {-kHalf, 0, -kHalf}})
            data.AddVertex(p);
        const uint32_t corners[4] = {0, 1, 2, 3};
        data.AddPolygon(corners);
    });
    square->showNormals_pvs = square->showNormals_faces = true;
    square->showNormals_size = 1.0f;
    const Frame frame = Capture();
    const Rgba background = Background(frame);
    auto orange = [&](Rgba p) { return p.r > 200 && p.g < 150 && p.b < 80; };
    auto green = [&](Rgba p) { return p.g > 200 && p.r < 150 && p.b < 80; };
    auto anyIn = [&](uint32_t x0, uint32_t x1, uint32_t y, auto test) {
        for (uint32_t x = x0; x <= x1; ++x)
            if (test(frame.At(x, y))) return true;
        return false;
    };
    // The face normal from the centre (200, 160) up to the pixel of (0, 1, 0).
    const float top = PixelOf(0, 1, 0).y;
    // A unit at z = 0 is about 128.8 pixels, so the normal runs from row 160 up to about row 31.
    // It must be there at rows 100 and 34 and gone at row 27.
    EXPECT_TRUE(anyIn(198, 202, 100, green));
    EXPECT_TRUE(anyIn(198, 202, static_cast<uint32_t>(top) + 3, green));
    EXPECT_FALSE(anyIn(198, 202, static_cast<uint32_t>(top) - 4, green)) << "one unit long";
    // A vertex normal from the near right corner upwards.
    const float x = PixelOf(kHalf, 0, kHalf).x;
    // The near right corner lies at column 277.25, and its normal rises straight up from there.
    // Column 300, beyond it, must stay clear.
    EXPECT_TRUE(anyIn(static_cast<uint32_t>(x) - 1, static_cast<uint32_t>(x) + 1, 100, orange));
    EXPECT_TRUE(Near(frame.At(300, 100), background));
    if (HasFailure()) frame.Save("normals");
}

}  // namespace

namespace {

class MeshWidgetPoints : public tsltest::MeshView {
protected:
    // Magenta pixels within 8 pixels of the pixel.
    static uint32_t MagentaAround(const Frame& frame, tvect::V2<float> at, Rgba colour)
    {
        uint32_t count = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                count += Near(frame.At(static_cast<uint32_t>(at.x + dx), static_cast<uint32_t>(at.y + dy)), colour);
        return count;
    }
};

TEST_F(MeshWidgetPoints, VerticesAreDotsOfFourPixelsPerUiScaleTheSelectedOnesInTheSelectionColour)
{
    t3d::Locator* placement = AddLocator(*scene);
    te3d::Mesh* cube = AddTwoPartCube(*placement, kHalf, nullptr, nullptr);
    placement->SetSelected(true);
    tegl::EditorViewSettings().selectionMode = 2;
    mode.drawPoints = true;
    // The corner at the top right selected, in the mesh and so in its display copy.
    const tvect::V2<float> topLeft = PixelOf(-kHalf, kHalf, kHalf), topRight = PixelOf(kHalf, kHalf, kHalf);
    for (uint32_t v = 0; v < cube->data.vertices.size(); ++v) {
        const tvect::V3<double>& p = cube->data.positionMap->values[v];
        // One of the eight corners passes, the one with all coordinates positive. The other corner
        // looked at keeps the plain colour for comparison.
        if (p.x > 0 && p.y > 0 && p.z > 0) cube->data.vertices[v].flags |= t3d::kSelectedFlag;
    }
    const Rgba magenta = Expected(0.9f, 0.0f, 0.9f, tsltest::kAny);
    const Rgba selection = tsltest::Bytes(tegl::EditorViewSettings().colorOfSelection);
    uint32_t dots[2] = {0, 0};
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "UI scale " << scale);
        view->scaleFactor = scale;
        // The view takes scaleFactor over into uiScale here, as the assertion after it confirms.
        // Setting the factor alone would leave both rounds at the same size.
        view->OnScaleChanged();
        ASSERT_EQ(view->uiScale, scale);
        const Frame frame = Capture();
        const uint32_t unselected = MagentaAround(frame, topLeft, magenta);
        EXPECT_GT(unselected, 0u);
        EXPECT_EQ(MagentaAround(frame, topRight, magenta), 0u);
        EXPECT_GT(MagentaAround(frame, topRight, selection), 0u);
        dots[scale == 1.0f ? 0 : 1] = unselected;
        if (HasFailure()) frame.Save("points");
    }
    // Round dots of 4 and 8 pixels across: about 12.6 and 50.3 pixels.
    EXPECT_NEAR(dots[0], 12.6, 3.0);
    // Twice the width is four times the area: π * 2² against π * 4². The tolerances allow for
    // pixels at the rim that are partly covered and so miss the colour.
    EXPECT_NEAR(dots[1], 50.3, 5.0);
}

}  // namespace
