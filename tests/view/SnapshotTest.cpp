// Off-screen pictures without drawn meshes: the kinds and their sizes, the pixel rules,
// the snapshot and floor cameras, the fitted preview's search and its failure, and the
// contour read from edge-id pictures made by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "libpart/te3d/Scene.h"
#include "view/ContourTrace.h"
#include "view/Snapshot.h"

namespace {

// Exercises the off-screen picture helpers on inputs small enough to check by hand, without a
// graphics device. Size rules, pixel edits and cameras are called directly, the preview search is
// driven by lambdas that stand for the renderer, and the scene-level calls are run where each
// render fails. The contour tests follow the order the code needs: CompactEdgeIds turns edge ids
// into dense segment numbers and sizes the contour, the test fills in end points and pens, and
// TraceContourPieces then cuts the segments into visible pieces in place. ContourToPlan is tested
// on its own points.
constexpr uint32_t B = tegl::kContourBackground;
constexpr uint32_t F = tegl::kContourFace;

TEST(Snapshot, KindsHaveTheirSidesAndSamples)
{
    const struct {
        int32_t kind;
        // Kinds 4 and -1 lie just outside the known range on either side; both must answer 0 and
        // not read past a table.
        uint32_t side, samples;
    } cases[] = {{0, 450, 4}, {1, 300, 4}, {2, 1000, 1}, {3, 1500, 1}, {4, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(tegl::PictureSide(c.kind), c.side) << c.kind;
        EXPECT_EQ(tegl::PictureSamples(c.kind), c.samples) << c.kind;
    }
}

TEST(Snapshot, PictureSizeFollowsTheAspectAndNeverHasAZeroSide)
{
    // The side is the longer edge and the aspect is width over height: 450 at 2.0 gives 450 / 2 =
    // 225 rows. At 5000 the short edge would be 1000 / 5000 = 0.2 pixels, so it is raised to 1.
    const struct {
        uint32_t side;
        float aspect;
        uint32_t width, height;
    } cases[] = {{450, 2.0f, 450, 225},
                 {300, 1.0f / 3.0f, 100, 300},
                 {300, 1.0f, 300, 300},
                 {1000, 5000.0f, 1000, 1},
                 {1000, 0.0001f, 1, 1000}};
    for (const auto& c : cases) {
        uint32_t w = 0, h = 0;
        tegl::PictureSize(c.side, c.aspect, w, h);
        EXPECT_EQ(w, c.width) << c.aspect;
        EXPECT_EQ(h, c.height) << c.aspect;
    }
}

TEST(Snapshot, ClampLimitsGreenAndBlueOnly)
{
    t3d::Image image;
    image.width = 2;
    image.height = 1;
    image.channels = 4;
    // Two RGBA pixels. The first has green, blue and alpha at 255 and only green and blue drop to
    // 254; the second has red at 255, which stays, and green at 254, which shows that the limit
    // itself is left alone.
    image.pixels = {10, 255, 255, 255, 255, 254, 3, 0};
    tegl::ClampGreenBlue(image);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{10, 254, 254, 255, 255, 254, 3, 0}));
}

TEST(Snapshot, CropKeepsTheOpaqueWindowAndFlipsRows)
{
    // 3 x 3, opaque pixels at (1, 0) and (2, 1): the window is columns 1-2, rows 0-1.
    std::vector<uint8_t> source(3 * 3 * 4, 0);
    // A byte sits at (row * 3 + column) * 4 + channel. Channel 3 is alpha, and the zero fill keeps
    // the other pixels transparent and so outside the window.
    source[(0 * 3 + 1) * 4 + 0] = 7;
    source[(0 * 3 + 1) * 4 + 3] = 255;
    source[(1 * 3 + 2) * 4 + 0] = 9;
    source[(1 * 3 + 2) * 4 + 3] = 255;
    t3d::Image image;
    image.FromPixels(source.data(), 12, 3, 3, true, true);
    ASSERT_EQ(image.width, 2u);
    ASSERT_EQ(image.height, 2u);
    // Source row 1 is stored first: column 1 is empty (0) and column 2 holds 9. Source row 0
    // follows, so its 7 lands at byte 8.
    EXPECT_EQ(image.pixels[0], 0) << "first stored row is the window's bottom row";
    EXPECT_EQ(image.pixels[4], 9);
    EXPECT_EQ(image.pixels[8], 7);
}

TEST(Snapshot, SnapshotCameraLooksAtTheOriginFrom600)
{
    const tgl::ViewCamera camera = tegl::SnapshotCamera();
    EXPECT_EQ(camera.mode, 6);
    EXPECT_FLOAT_EQ(camera.fieldOfView, std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(camera.secondAngle, std::numbers::pi_v<float> / 4);
    EXPECT_EQ(camera.allowRotation, 1);
    EXPECT_EQ(camera.secondFlag, 0);
    const tvect::V3<float>& eye = camera.transform.t;
    EXPECT_NEAR(std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z), 600.0f, 1e-3f);
    // The eye stands 80 degrees off the z axis: z is about 104.2, which leaves about 590.9 in the
    // plane, or 417.8 each for x and y.
    EXPECT_NEAR(eye.z, 600.0f * std::cos(80.0f * std::numbers::pi_v<float> / 180.0f), 1e-3f);
    EXPECT_NEAR(std::fabs(eye.x), std::fabs(eye.y), 1e-3f) << "turned by 45 degrees about z";
    // The camera looks along its own negative z, so the point 600 ahead of it must fall on the
    // origin. This ties the rotation to the translation; the distance check alone would pass with
    // the camera facing away.
    const tvect::V3<float> ahead = camera.transform.Apply({0.0f, 0.0f, -600.0f});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-2f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 0.0f, 1e-2f);
}

TEST(Snapshot, FloorCameraLooksStraightDownOrthographically)
{
    const tgl::ViewCamera camera = tegl::FloorCamera();
    EXPECT_EQ(camera.mode, 6);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 0.0001f);
    EXPECT_FLOAT_EQ(camera.secondAngle, std::numbers::pi_v<float> / 4);
    EXPECT_EQ(camera.allowRotation, 0);
    EXPECT_EQ(camera.secondFlag, 1);
    // Apply also adds the translation, so the result reads as a direction in z only because t.z is
    // zero, which is checked below.
    const tvect::V3<float> down = camera.transform.Apply({0.0f, 0.0f, -1.0f});
    EXPECT_FLOAT_EQ(down.z, -1.0f);
    EXPECT_FLOAT_EQ(camera.transform.t.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.transform.t.z, 0.0f);
}

TEST(Snapshot, FittedSearchScalesTheSizeToTheTargetHeight)
{
    std::vector<uint32_t> asked;
    // Starts at the opposite of the expected result, so the check fails if the search never writes
    // the flag.
    bool failed = true;
    // Height two thirds of the size: 150 gives 100, 192 gives 128.
    const uint32_t size = tegl::FitPreviewHeight(
        150, 128,
        [&](uint32_t side, uint32_t& height) {
            asked.push_back(side);
            height = side * 2 / 3;
            return true;
        },
        failed);
    EXPECT_FALSE(failed);
    // The first height misses the target, so the next size is 150 * 128 / 100 = 192. That gives
    // exactly 128 and ends the search.
    EXPECT_EQ(asked, (std::vector<uint32_t>{150, 192}));
    EXPECT_EQ(size, 192u);
}

TEST(Snapshot, FittedSearchStopsAtARepeatedHeight)
{
    std::vector<uint32_t> asked;
    bool failed = true;
    tegl::FitPreviewHeight(
        100, 128,
        [&](uint32_t side, uint32_t& height) {
            asked.push_back(side);
            height = 64;
            return true;
        },
        failed);
    // The start size 100 is raised to the target 128. A height of 64 then asks for 128 * 128 / 64
    // = 256, and as that also gives 64, the search stops instead of doubling on.
    EXPECT_EQ(asked, (std::vector<uint32_t>{128, 256}));
}

TEST(Snapshot, FittedSearchStopsAtAFailedRenderWithoutDividingByZero)
{
    int renders = 0;
    bool failed = false;
    const uint32_t size = tegl::FitPreviewHeight(
        150, 128,
        [&](uint32_t, uint32_t& height) {
            // The first height of 100 leads to size 192, as above. The second render fails with
            // height 0, which would be the divisor of the next step, so the search must leave
            // before using it and return the last size tried.
            height = ++renders == 1 ? 100 : 0;
            return renders == 1;
        },
        failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(size, 192u);
}

TEST(Snapshot, FittedPreviewThatCannotRenderIsTheColourSquare)
{
    tegl::SnapshotSettings& settings = tegl::Snapshots();
    // The settings object is shared by the whole process, so this test relies on no earlier test
    // leaving a device in it.
    ASSERT_EQ(settings.device, nullptr) << "no device: every render fails";
    te3d::Scene scene;
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    // The returned size is the requested 200, while the substitute picture takes the target height
    // of 128 for both sides.
    EXPECT_EQ(tegl::TVView::RenderSnapshotFitted(scene, 200, 128, red), 200u);
    EXPECT_EQ(settings.previewSize, 450u) << "the setting is restored";
    ASSERT_EQ(scene.snapshot.width, 128u);
    ASSERT_EQ(scene.snapshot.height, 128u);
    ASSERT_EQ(scene.snapshot.channels, 4);
    for (size_t i = 0; i < scene.snapshot.pixels.size(); i += 4)
        ASSERT_EQ((std::vector<uint8_t>(scene.snapshot.pixels.begin() + i, scene.snapshot.pixels.begin() + i + 4)),
                  (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(Snapshot, WithoutDeviceNothingIsRenderedAndTheFloorPictureStays)
{
    te3d::Scene scene;
    scene.floorImage.width = scene.floorImage.height = 1;
    scene.floorImage.channels = 4;
    scene.floorImage.pixels = {1, 2, 3, 4};
    tegl::FloorContour contour;
    // Stale values are planted so that the checks below prove the contour is reset even though
    // nothing is rendered.
    contour.nextId = 5;
    contour.pens = {3};
    EXPECT_FALSE(tegl::TVView::RenderItemSnapshot(scene, false));
    EXPECT_FALSE(tegl::TVView::RenderItemPreview(scene, false));
    const t3d::Image& floor = tegl::TVView::RenderItemThumbnail(scene, contour);
    EXPECT_EQ(&floor, &scene.floorImage);
    EXPECT_EQ(floor.pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(contour.nextId, 0);
    EXPECT_TRUE(contour.pens.empty());
}

TEST(Contour, CompactionNumbersIdsInOrderOfFirstAppearanceAndIgnoresForeignValues)
{
    std::vector<uint32_t> pixels{0, 5, F, 3, 5, 99, 3};
    tegl::FloorContour contour;
    EXPECT_EQ(tegl::CompactEdgeIds(pixels, 5, contour), 2u);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{B, 0, F, 1, 0, B, 1}));
    // The table is indexed by id - 1: id 5 appears first and becomes segment 0, id 3 becomes
    // segment 1, and ids never seen hold F. The value 99 exceeds the highest id, 5, and turns into
    // background.
    EXPECT_EQ(contour.idToSegment, (std::vector<uint32_t>{F, F, 1, F, 0}));
    // Two end points for each segment but one pen, so segment s owns points 2s and 2s + 1.
    EXPECT_EQ(contour.points.size(), 4u);
    EXPECT_EQ(contour.pens, (std::vector<int16_t>{0, 0}));
}

TEST(Contour, APictureWithoutEdgesGivesNoSegment)
{
    std::vector<uint32_t> pixels{0, F, F, 0};
    tegl::FloorContour contour;
    EXPECT_EQ(tegl::CompactEdgeIds(pixels, 10, contour), 0u);
    tegl::TraceContourPieces(pixels, 2, 2, contour);
    EXPECT_TRUE(contour.points.empty());
    EXPECT_TRUE(contour.pens.empty());
    EXPECT_TRUE(contour.idToSegment.empty());
}

// A picture of width w from rows of characters: '.' background, '#' face, digits edge ids.
std::vector<uint32_t> Picture(const std::vector<std::string>& rows)
{
    // Each character is one pixel, so ids are limited to 1 to 9 and '0' would equal background.
    // Rows must have equal length, because the tracer finds a pixel by row and width.
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row) pixels.push_back(c == '.' ? 0u : c == '#' ? F : static_cast<uint32_t>(c - '0'));
    return pixels;
}

TEST(Contour, AnEdgeInterruptedByAFaceGivesTwoPieces)
{
    std::vector<uint32_t> pixels = Picture({"..........", "..........", ".111##111.", "....##....", ".........."});
    tegl::FloorContour contour;
    ASSERT_EQ(tegl::CompactEdgeIds(pixels, 1, contour), 1u);
    contour.points = {{9.0f, 2.5f}, {1.0f, 2.5f}};  // drawn right to left
    contour.pens = {7};
    tegl::TraceContourPieces(pixels, 10, 5, contour);
    // The edge covers columns 1-3 and 6-8 with face pixels between. The one segment becomes two
    // pieces, each with a copy of its pen, ordered left to right although its ends were given from
    // 9 to 1.
    ASSERT_EQ(contour.pens, (std::vector<int16_t>{7, 7}));
    ASSERT_EQ(contour.points.size(), 4u);
    EXPECT_FLOAT_EQ(contour.points[0].x, 1.0f) << "only background before the start";
    EXPECT_FLOAT_EQ(contour.points[1].x, 3.5f) << "the hidden end moves to the last pixel's centre";
    EXPECT_FLOAT_EQ(contour.points[2].x, 6.5f);
    EXPECT_FLOAT_EQ(contour.points[3].x, 9.0f);
    for (const auto& p : contour.points) EXPECT_FLOAT_EQ(p.y, 2.5f);
}

TEST(Contour, EdgesMeetingAtACornerEndAtTheirIntersection)
{
    std::vector<uint32_t> pixels = Picture({
        "..........",
        ".111112...",
        "......2...",
        "......2...",
        "......2...",
        "..........",
    });
    tegl::FloorContour contour;
    ASSERT_EQ(tegl::CompactEdgeIds(pixels, 2, contour), 2u);
    // Edge 1 reaches beyond the corner under the other edge's pixels.
    contour.points = {{1.5f, 1.5f}, {8.0f, 1.5f}, {6.5f, 1.5f}, {6.5f, 4.5f}};
    contour.pens = {1, 2};
    tegl::TraceContourPieces(pixels, 10, 6, contour);
    ASSERT_EQ(contour.points.size(), 4u);
    EXPECT_FLOAT_EQ(contour.points[0].x, 1.5f);
    // Edge 1 has pixels only up to column 5, and column 6 belongs to edge 2, whose line is x =
    // 6.5. The end given as 8.0 is therefore pulled back to the crossing.
    EXPECT_FLOAT_EQ(contour.points[1].x, 6.5f) << "ends at the vertical edge's line";
    EXPECT_FLOAT_EQ(contour.points[1].y, 1.5f);
    EXPECT_FLOAT_EQ(contour.points[2].y, 1.5f);
    EXPECT_FLOAT_EQ(contour.points[3].y, 4.5f);
}

TEST(Contour, BoxesWithinTwoPixelsMerge)
{
    // A diagonal run: each pixel within the window of the box before it.
    std::vector<uint32_t> pixels = Picture({"1.....", ".1....", "...1..", ".....1"});
    tegl::FloorContour contour;
    ASSERT_EQ(tegl::CompactEdgeIds(pixels, 1, contour), 1u);
    contour.points = {{0.5f, 0.5f}, {5.5f, 3.5f}};
    contour.pens = {4};
    tegl::TraceContourPieces(pixels, 6, 4, contour);
    // The last two steps skip a column (1 to 3, 3 to 5), yet the run must stay one piece with one
    // pen.
    EXPECT_EQ(contour.pens.size(), 1u);
}

TEST(Contour, PixelsBecomePlanCoordinatesAroundTheTarget)
{
    tegl::FloorContour contour;
    contour.points = {{100.0f, 50.0f}, {110.0f, 40.0f}};
    // The two positions are 100 apart and the half angle has tangent 0.5, so half the picture's
    // height spans 50 units; with 100 rows one pixel is one unit. The centre (100, 50) maps to
    // (10, 20). Ten pixels right and ten rows up give (20, 30), as rows count downwards and plan y
    // upwards.
    const tegl::ContourProjection projection{
        {10.0f, 20.0f, 0.0f}, {10.0f, 20.0f, 100.0f}, 2.0f * std::atan(0.5f), 200, 100};
    tegl::ContourToPlan(projection, contour);
    EXPECT_NEAR(contour.points[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(contour.points[0].y, 20.0f, 1e-4f);
    EXPECT_NEAR(contour.points[1].x, 20.0f, 1e-4f);
    EXPECT_NEAR(contour.points[1].y, 30.0f, 1e-4f);
}

}  // namespace
