// Pictures of a unit cube rendered on the test device: the preview picture cropped to the
// cube's silhouette, and the floor picture with its contour, the cube's square outline in
// plan units drawn with the pen of a part without material; the floor picture left in the
// scene is the floor render, not the edge-id picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libpart/FloorView.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/FloorContour.h"
#include "libpart/te3d/LibraryObject.h"
#include "platform/gs/UniString.h"
#include "platform/io/Location.h"
#include "platform/standin/LibPartBuilder.h"
#include "platform/standin/PartDrawing2D.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/TempFolder.h"
#include "tests/libpart/GdlTestScene.h"
#include "tests/view/PictureModes.h"
#include "tests/vulkan/TestDevice.h"
#include "view/Snapshot.h"

namespace {

class SnapshotRender : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
        tegl::Snapshots().device = vulkan;
        viewtest::InstallPictureModes(tegl::Snapshots());
    }
    void TearDown() override
    {
        tegl::Snapshots() = {};
        if (vulkan) vulkan->SetActiveScene(nullptr);
        scene.reset();
        tsltest::DeviceTest::TearDown();
    }
    std::unique_ptr<te3d::Scene> scene;
};

// Which side of the square a segment lies on: 0 x = -0.5, 1 x = 0.5, 2 y = -0.5, 3 y = 0.5;
// -1 for a segment off the outline.
int SideOf(const tvect::V2<float>& a, const tvect::V2<float>& b, float tolerance)
{
    const float targets[4] = {-0.5f, 0.5f, -0.5f, 0.5f};
    for (int side = 0; side < 4; ++side) {
        const float ca = side < 2 ? a.x : a.y, cb = side < 2 ? b.x : b.y;
        if (std::fabs(ca - targets[side]) < tolerance && std::fabs(cb - targets[side]) < tolerance) return side;
    }
    return -1;
}

TEST_F(SnapshotRender, AUnitCubeFromAboveGivesItsSquareOutline)
{
    tegl::FloorContour contour;
    const t3d::Image& floor = tegl::TVView::RenderItemThumbnail(*scene, contour);
    ASSERT_FALSE(contour.pens.empty()) << "no contour segment was traced";
    ASSERT_EQ(contour.points.size(), 2 * contour.pens.size());
    // One pixel of the 1500-pixel edge-id picture is about 1/1500 of the cube's side.
    const float tolerance = 0.01f;
    float low[4] = {1, 1, 1, 1}, high[4] = {-1, -1, -1, -1};
    size_t drawn = 0;
    for (size_t k = 0; k < contour.pens.size(); ++k) {
        const tvect::V2<float>& a = contour.points[2 * k];
        const tvect::V2<float>& b = contour.points[2 * k + 1];
        if (contour.pens[k] == 0) continue;  // a vertical edge, seen end-on: not drawn
        ++drawn;
        EXPECT_EQ(contour.pens[k], 6) << "a part without material draws with pen 6";
        const int side = SideOf(a, b, tolerance);
        ASSERT_GE(side, 0) << "segment " << k << " (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
                           << ") is off the square";
        const float along[2] = {side < 2 ? a.y : a.x, side < 2 ? b.y : b.x};
        low[side] = std::min({low[side], along[0], along[1]});
        high[side] = std::max({high[side], along[0], along[1]});
    }
    EXPECT_GE(drawn, 4u);
    for (int side = 0; side < 4; ++side) {
        EXPECT_NEAR(low[side], -0.5f, tolerance) << "side " << side << " is not drawn to its start";
        EXPECT_NEAR(high[side], 0.5f, tolerance) << "side " << side << " is not drawn to its end";
    }

    // The floor render at the floor size (a square box: square), its white clamped: no pixel
    // reads as a face of the edge-id picture.
    EXPECT_EQ(&floor, &scene->floorImage);
    ASSERT_EQ(floor.width, tegl::Snapshots().floorSize);
    ASSERT_EQ(floor.height, tegl::Snapshots().floorSize);
    bool faceValue = false;
    for (size_t i = 0; i + 3 < floor.pixels.size() && !faceValue; i += 4)
        faceValue = floor.pixels[i] == 255 && floor.pixels[i + 1] == 255 && floor.pixels[i + 2] == 255 &&
                    floor.pixels[i + 3] == 255;
    EXPECT_FALSE(faceValue);
}

TEST_F(SnapshotRender, BitmapModeRendersTheFloorPictureWithoutContour)
{
    auto* settings = new te3d::LibraryObject;
    scene->AddComponent(settings);
    settings->floorMode = 0;
    tegl::FloorContour contour;
    const t3d::Image& floor = tegl::TVView::RenderItemThumbnail(*scene, contour);
    EXPECT_TRUE(contour.pens.empty());
    EXPECT_TRUE(contour.points.empty());
    EXPECT_EQ(floor.width, tegl::Snapshots().floorSize);
    EXPECT_FALSE(floor.pixels.empty());
}

TEST_F(SnapshotRender, AThinObjectStillGetsAPictureOnePixelAcross)
{
    // 1 m by 0.1 mm: at the floor size the short side rounds to 0 pixels.
    scene = std::make_unique<te3d::Scene>();
    gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {0, 0, 0}, {1, 0.0001, 0.2});
    tegl::FloorContour contour;
    const t3d::Image& floor = tegl::TVView::RenderItemThumbnail(*scene, contour);
    EXPECT_EQ(floor.width, tegl::Snapshots().floorSize);
    EXPECT_EQ(floor.height, 1u);
    EXPECT_EQ(floor.pixels.size(), size_t{floor.width} * 4);
}

}  // namespace

namespace {

TEST_F(SnapshotRender, ThePreviewOfABoxIsItsSilhouetteOnAClearBackground)
{
    ASSERT_TRUE(tegl::TVView::RenderItemSnapshot(*scene, false));
    const t3d::Image& preview = scene->snapshot;
    ASSERT_EQ(preview.channels, 4);
    // Fitted with a margin into a square picture of 450 and cropped to the opaque pixels.
    EXPECT_LE(preview.width, 450u);
    EXPECT_LE(preview.height, 450u);
    EXPECT_GT(std::max(preview.width, preview.height), 200u);
    const auto alpha = [&](uint32_t x, uint32_t y) { return preview.pixels[(size_t{y} * preview.width + x) * 4 + 3]; };
    // The silhouette touches every side of the cropped picture.
    bool left = false, right = false, bottom = false, top = false;
    for (uint32_t y = 0; y < preview.height; ++y) {
        left = left || alpha(0, y) != 0;
        right = right || alpha(preview.width - 1, y) != 0;
    }
    for (uint32_t x = 0; x < preview.width; ++x) {
        bottom = bottom || alpha(x, 0) != 0;
        top = top || alpha(x, preview.height - 1) != 0;
    }
    EXPECT_TRUE(left && right && bottom && top);
    // Seen turned by 45 degrees the cube is a hexagon: the picture's corners are background.
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0, 0},
                               {preview.width - 1, 0},
                               {0, preview.height - 1},
                               {preview.width - 1, preview.height - 1}})
        EXPECT_EQ(alpha(x, y), 0) << x << ", " << y;
    // Its middle is a lit face of the part without material: opaque, grey, neither black nor white.
    const uint8_t* middle = &preview.pixels[(size_t{preview.height / 2} * preview.width + preview.width / 2) * 4];
    EXPECT_EQ(middle[3], 255);
    EXPECT_NEAR(middle[0], middle[1], 8);
    EXPECT_NEAR(middle[1], middle[2], 8);
    EXPECT_GT(middle[0], 20);
    EXPECT_LT(middle[0], 250);
}

}  // namespace

namespace {

TEST_F(SnapshotRender, TwoMeshesContinueTheEdgeIdsAndEachOutlineKeepsItsPen)
{
    // Two unit cubes side by side, each its own mesh: the second's edges take the ids after
    // the first's. The right one's material draws with pen 3.
    scene = std::make_unique<te3d::Scene>();
    te3d::Material* material = gdltest::AddMaterial(*scene, "pen 3");
    material->pen = 3;
    gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {-1.5, -0.5, -0.5}, {-0.5, 0.5, 0.5});
    gdltest::AddBoxMesh(*scene, *gdltest::AddLocator(*scene, *scene), {0.5, -0.5, -0.5}, {1.5, 0.5, 0.5}, material);
    tegl::FloorContour contour;
    tegl::TVView::RenderItemThumbnail(*scene, contour);
    ASSERT_FALSE(contour.pens.empty());
    EXPECT_EQ(contour.nextId, 24) << "twelve edges a cube";
    size_t left = 0, right = 0;
    for (size_t k = 0; k < contour.pens.size(); ++k) {
        const tvect::V2<float>& a = contour.points[2 * k];
        const tvect::V2<float>& b = contour.points[2 * k + 1];
        if (contour.pens[k] == 0) continue;  // a vertical edge, seen end-on: not drawn
        const bool isRight = a.x > 0.0f;
        EXPECT_EQ(isRight, b.x > 0.0f) << "a segment joins the two cubes";
        EXPECT_EQ(contour.pens[k], isRight ? 3 : 6) << k;
        // Each on its cube's outline: x at -1.5, -0.5, 0.5 or 1.5, or y at -0.5 or 0.5.
        const auto onOutline = [](const tvect::V2<float>& p) {
            for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
                if (std::fabs(p.x - x) < 0.01f) return true;
            return std::fabs(std::fabs(p.y) - 0.5f) < 0.01f;
        };
        EXPECT_TRUE(onOutline(a) && onOutline(b)) << k;
        ++(isRight ? right : left);
    }
    EXPECT_GE(left, 4u);
    EXPECT_GE(right, 4u);
}

TEST_F(SnapshotRender, ReadingTheContourEmptiesTheEdgeIdPicture)
{
    vulkan->SetActiveScene(scene.get());
    tgl::ViewCamera camera = tegl::FloorCamera();
    tegl::TVView view(vulkan);
    view.Resize(300, 300);
    view.SetCamera(&camera);
    ASSERT_TRUE(tegl::TVView::FitCameraToItem(view, scene.get(), false, 0, 4.0f, 0.0f));
    t3d::Image picture;
    tegl::TVView::RenderToImage(view, 300, 300, false, &viewtest::kEdgeIdsMode, picture, 1, false, false);
    ASSERT_EQ(picture.width, 300u);
    tegl::FloorContour contour;
    tegl::ReadEdgeIdContour(view, picture, contour);
    EXPECT_TRUE(picture.pixels.empty()) << "the raw ids must not stay as a picture";
    EXPECT_EQ(picture.width, 0u);
    EXPECT_FALSE(contour.pens.empty());
}

}  // namespace

namespace {

// The part's floor picture and 2D drawing as the writer makes them through the floor view
// the shell installs, in the stand-in host: the contour's lines only in "bitmapAndContour".
class PartDrawingRender : public SnapshotRender {
protected:
    void SetUp() override
    {
        SnapshotRender::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        lib::InstallFloorView(&tegl::TVView::RenderItemThumbnail);
        std::filesystem::create_directories(win::ToHostPath(GetTempFolder().c_str()));
    }
    void TearDown() override
    {
        lib::InstallFloorView(nullptr);
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
        SnapshotRender::TearDown();
    }
    tsltest::TempFolder folder;
};

TEST_F(PartDrawingRender, TheContourBecomesTheDrawingsLinesOnlyWithContourMode)
{
    auto* settings = new te3d::LibraryObject;
    scene->AddComponent(settings);
    for (const int16_t floorMode : {1, 0}) {
        settings->floorMode = floorMode;
        IO::Location location(GS::UniString::FromUtf8(win::FromHostPath(folder.Host())));
        API_LibPart record;
        record.location = &location;
        const std::u16string name = u"box";
        std::copy(name.begin(), name.end(), record.docu_UName);
        host::LibPartBuilder& builder = host::LibPartBuilder::Get();
        ASSERT_EQ(builder.Create(&record), NoError);
        EXPECT_GT(LibraryPartWriter::Write2DDrawing(*scene), 0u);
        ASSERT_NE(builder.current.Find(HostCode("GDLP"), 1), nullptr) << "the floor picture in mode " << floorMode;
        const host::LibraryPartSection* drawing = builder.current.Find(HostCode("2DDR"), 0);
        ASSERT_NE(drawing, nullptr);
        std::vector<host::DrawingLine> lines;
        ASSERT_EQ(host::DrawingFromBytes(drawing->data.data(), drawing->data.size(), lines), host::DrawingRead::ok);
        if (floorMode == 0) {
            EXPECT_TRUE(lines.empty()) << "\"bitmap\" draws no line";
            continue;
        }
        EXPECT_GE(lines.size(), 4u);
        for (const host::DrawingLine& line : lines) {
            EXPECT_EQ(line.pen, 6);
            for (double v : {line.begin[0], line.begin[1], line.end[0], line.end[1]})
                EXPECT_NEAR(std::fabs(v), 0.5, 0.51);
        }
    }
}

}  // namespace
