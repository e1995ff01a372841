// The view's camera operations: projection, clip planes, drag navigation, fitting to a box
// and snapping to a triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/EulerAngles.h"
#include "tests/foundation/MathTestHelpers.h"
#include "vulkan/TVView.h"

namespace {

using tvect::Transformf;
using tvect::V3;

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// A view without a device: the camera operations need none.
class ViewCamera : public ::testing::Test {
protected:
    // The view keeps a pointer to the fixture's camera, so tests change the camera directly and
    // the view sees it. The size gives an aspect of 4:3 and a screen centre at (320, 240).
    void SetUp() override
    {
        camera.fieldOfView = Radians(45.0f);
        view.camera = &camera;
        view.Resize(640, 480);
    }
    // The camera after a navigation step, applied as the caller does.
    Transformf Navigated(const float a[2], const float b[2], int32_t mode)
    {
        // The drag runs from b to a, both in pixels. In these tests mode 0 orbits, 1 dollies and 2
        // pans. The result is returned and not stored, so a test can compare it with the camera it
        // started from.
        Transformf delta;
        view.NavigationDelta(delta, a, b, mode);
        return Transformf::Combine(camera.transform, delta);
    }
    // Screen position of a world point through the view's current transforms.
    tvect::V2<float> Project(const V3<float>& world) const
    {
        const V3<float> p = view.viewTransform.Apply(world);
        // The camera looks along negative z and the pixel factor is negative too, so k is positive
        // for points in front: the world size of a pixel at that depth. With the default setup and
        // z = -10 it is about 0.01726, which puts x = 1 about 58 pixels right of the centre.
        const float k = p.z * view.pixels.pixelFactor;
        // Screen y grows downwards, so the y term is subtracted.
        return {p.x / k + view.pixels.halfWidth, view.pixels.halfHeight - p.y / k};
    }
    // The box's corners under the fitted camera lie inside the view less the margin.
    ::testing::AssertionResult CornersInside(const float box[6], float margin)
    {
        // Refreshes the view transform and the pixel factors that Project reads; without it the
        // corners would be projected through the previous camera.
        view.UpdateProjection(projection);
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the minimum or maximum on x, y and z. For i = 5, binary
            // 101, the corner is box[3], box[1], box[5].
            const V3<float> corner{box[(i & 1) ? 3 : 0], box[(i & 2) ? 4 : 1], box[(i & 4) ? 5 : 2]};
            const tvect::V2<float> s = Project(corner);
            // A thousandth of a pixel is allowed for rounding, since a tight fit puts corners
            // right on the margin.
            if (s.x < margin - 1e-3f || s.x > view.width - margin + 1e-3f || s.y < margin - 1e-3f ||
                s.y > view.height - margin + 1e-3f)
                return ::testing::AssertionFailure() << "corner " << i << " at (" << s.x << ", " << s.y << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // Declared before the view that points to it, so it is destroyed after the view.
    tgl::ViewCamera camera;
    tgl::TVView view{nullptr};
    float projection[16] = {};
};

TEST_F(ViewCamera, ProjectionFromTheTargetDistance)
{
    camera.transform.t = {0, 0, 1};
    view.UpdateProjection(projection);
    // The clip range reaches this far to both sides of the target: 30 times the distance, here 1,
    // times the tangent of half the field of view.
    const float spread = 30.0f * std::tan(Radians(22.5f));
    EXPECT_NEAR(spread, 12.43f, 0.01f);
    EXPECT_NEAR(view.farPlane, 1.0f + spread, 1e-4f);
    // Distance less spread would be about -11.4, which is no usable near plane, so it becomes a
    // ten-thousandth of the far one: 13.43 / 10000.
    EXPECT_FLOAT_EQ(view.nearPlane, view.farPlane / 10000.0f);
    const float tangent = std::tan(Radians(22.5f));
    EXPECT_FLOAT_EQ(projection[0], 1.0f / (640.0f / 480.0f * tangent));
    // Negative because Vulkan's clip space has y pointing down.
    EXPECT_FLOAT_EQ(projection[5], -1.0f / tangent);
    // Together with element 14 this maps the near plane to depth 0 and the far plane to 1, after
    // the division by -z that element 11 sets up.
    EXPECT_FLOAT_EQ(projection[10], view.farPlane / (view.nearPlane - view.farPlane));
    EXPECT_EQ(projection[11], -1.0f);
    EXPECT_FLOAT_EQ(projection[14], -(view.nearPlane * view.farPlane) / (view.farPlane - view.nearPlane));
    EXPECT_EQ(projection[15], 0.0f);
    EXPECT_FLOAT_EQ(view.pixels.pixelFactor, -tangent / 240.0f);
    EXPECT_FLOAT_EQ(view.pixels.halfWidth, 320.0f);
}

TEST_F(ViewCamera, ProjectionOfADistantTargetKeepsItsNearSide)
{
    // A narrow field makes the spread smaller than the distance: 3000 * tan(0.5 degrees) is about
    // 26.2, so the planes lie near 73.8 and 126.2 and the near plane needs no replacement.
    camera.fieldOfView = Radians(1.0f);
    camera.transform.t = {0, 0, 100};
    view.UpdateProjection(projection);
    const double spread = 30.0 * 100.0 * std::tan(Radians(0.5f));
    EXPECT_NEAR(view.nearPlane, 100.0 - spread, 1e-3);
    EXPECT_NEAR(view.farPlane, 100.0 + spread, 1e-3);
}

TEST_F(ViewCamera, CameraWorldIncludesTheScenePlacement)
{
    camera.transform.t = {0, 0, 5};
    // A quarter turn about y takes the camera's (0, 0, 5) to (5, 0, 0), and the placement's offset
    // then gives (6, 2, 3).
    view.scenePlacement.m = tvect::EulerToMatrix(V3<float>{0, kPi / 2, 0}, 0);
    view.scenePlacement.t = {1, 2, 3};
    view.UpdateProjection(projection);
    EXPECT_TRUE(VectorNear(view.cameraWorld.t, V3<float>{5 + 1, 2, 3}, 1e-5));
    // The view transform undoes the camera's world placement, so the camera's own position lands
    // on the origin.
    EXPECT_TRUE(VectorNear(view.viewTransform.Apply(view.cameraWorld.t), V3<float>{}, 1e-5));
}

struct ClipCase {
    const char* name;
    float outer[6];
    float inner[6];
    float nearPlane, farPlane;
};

TEST_F(ViewCamera, ClipPlanesFollowTheBoxes)
{
    // Near comes from the closer of the two boxes, drawn in slightly. Far comes from the outer
    // box, its centre depth plus half its depth enlarged by a hundredth: 7.5 + 2.525. In the last
    // case far is about 2010, so near is lifted to 2.01.
    const ClipCase cases[] = {
        {"same boxes", {-1, -1, -10, 1, 1, -5}, {-1, -1, -10, 1, 1, -5}, 5 * 0.99999f, 7.5f + 2.5f * 1.01f},
        {"inner box nearer", {-1, -1, -10, 1, 1, -5}, {-1, -1, -3, 1, 1, -2}, 2 * 0.99999f, 7.5f + 2.5f * 1.01f},
        {"near raised to a thousandth of the depth", {-1, -1, -2000, 1, 1, -0.001f}, {0, 0, 0, 0, 0, 0}, 2.01f, 0},
    };
    for (const ClipCase& c : cases) {
        view.UpdateClipPlanes(c.outer, c.inner, projection, 0.0f, nullptr);
        EXPECT_NEAR(view.nearPlane, c.nearPlane, 1e-3f) << c.name;
        // A zero in the table means that the far plane has no expected value for that case.
        if (c.farPlane != 0) {
            EXPECT_NEAR(view.farPlane, c.farPlane, 1e-4f) << c.name;
        }
        EXPECT_GT(view.farPlane, view.nearPlane) << c.name;
    }
}

TEST_F(ViewCamera, ABoxBehindTheCameraStillGivesAValidRange)
{
    // Positive z lies behind the camera, so both distances come out negative and the near plane
    // has to fall back to a small positive floor.
    const float behind[6] = {-1, -1, 2, 1, 1, 3};
    view.UpdateClipPlanes(behind, behind, projection, 0.0f, nullptr);
    EXPECT_GE(view.nearPlane, 1e-6f);
    EXPECT_GT(view.farPlane, view.nearPlane);
    // Both elements divide by the difference of the planes, so equal planes would show up here as
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(projection[10]) && std::isfinite(projection[14]));
}

TEST_F(ViewCamera, TheSecondProjectionIsShiftedInDepth)
{
    const float box[6] = {-1, -1, -10, 1, 1, -5};
    float second[16];
    view.UpdateClipPlanes(box, box, projection, 0.25f, second);
    float expected[16];
    const float range = view.farPlane - view.nearPlane;
    // The second matrix has the same field and aspect but planes moved away by a quarter of their
    // range. Here the range is about 5.025, so both move by about 1.256.
    tgl::FillProjection(expected, camera.fieldOfView, 640.0f / 480.0f, view.nearPlane + range / 4,
                        view.farPlane + range / 4);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(second[i], expected[i]) << i;
}

TEST_F(ViewCamera, AnOrbitOfAWholeTurnWrapsToNothing)
{
    camera.target = {0, 0, -10};
    // An orbit turns a quarter for 300 pixels, so 1200 make a full circle and should give back the
    // starting camera.
    const float a[2] = {1200, 0}, b[2] = {0, 0};
    const Transformf moved = Navigated(a, b, 0);
    EXPECT_TRUE(MatrixNear(moved.m, tvect::M33<float>{}, 1e-5));
    EXPECT_TRUE(VectorNear(moved.t, V3<float>{}, 1e-4));
}

TEST_F(ViewCamera, AnOrbitKeepsTheTargetInPlaceInTheCamera)
{
    camera.transform = {tvect::EulerToMatrix(V3<float>{0.3f, -0.2f, 0.1f}, 0), {1, 2, 3}};
    camera.target = {-2, 0.5f, -4};
    // The target as the camera sees it. An orbit turns the camera around the target, so this
    // position must be the same afterwards.
    const V3<float> before = camera.transform.InverseApply(camera.target);
    const float a[2] = {150, -40}, b[2] = {0, 0};
    const Transformf moved = Navigated(a, b, 0);
    EXPECT_TRUE(VectorNear(moved.InverseApply(camera.target), before, 1e-4));
    // Guards against a step that did nothing, which would pass the check above as well.
    EXPECT_FALSE(MatrixNear(moved.m, camera.transform.m, 1e-3));
    // 300 pixels is a quarter turn about the camera's y axis.
    camera.transform = {};
    camera.target = {0, 0, -10};
    const float quarter[2] = {300, 0};
    const Transformf turned = Navigated(quarter, b, 0);
    // The camera circles the target at its distance of 10, from (0, 0, 0) to (10, 0, -10).
    EXPECT_TRUE(VectorNear(turned.t, V3<float>{10, 0, -10}, 1e-4));
}

TEST_F(ViewCamera, AnOrbitWithoutRotationAllowedMovesNothing)
{
    camera.allowRotation = 0;
    camera.target = {0, 0, -10};
    const float a[2] = {150, 70}, b[2] = {0, 0};
    // Compared exactly, with no tolerance: the step has to be the identity and not merely a very
    // small turn.
    EXPECT_EQ(Navigated(a, b, 0), camera.transform);
}

TEST_F(ViewCamera, DollyMovesAlongTheViewAxisByTheTargetDistance)
{
    camera.transform.t = {0, 0, 10};
    camera.target = {0, 0, 0};
    const float a[2] = {50, 0}, b[2] = {0, 0};
    // A drag of 50 pixels moves the camera by a tenth of its distance of 10, away from the target.
    EXPECT_TRUE(VectorNear(Navigated(a, b, 1).t, V3<float>{0, 0, 11}, 1e-5));
    // On its target the camera has no distance to move by.
    camera.transform.t = camera.target;
    // With a distance of zero the step is zero too, and the tolerance of 0 also rules out a NaN.
    EXPECT_TRUE(VectorNear(Navigated(a, b, 1).t, camera.target, 0));
}

TEST_F(ViewCamera, PanMovesParallelToTheViewPlaneByThePixelSize)
{
    camera.transform.t = {0, 0, 10};
    // Needed first, because panning takes its scale from the pixel factor computed here.
    view.UpdateProjection(projection);  // the pixel factor
    const float a[2] = {20, 10}, b[2] = {0, 0};
    // World units per pixel at the target's distance of 10, about 0.01726; the sign cancels the
    // factor's own. The drag of (20, 10) moves the camera by about (0.345, -0.173).
    const float pixel = -10.0f * view.pixels.pixelFactor;
    const Transformf moved = Navigated(a, b, 2);
    EXPECT_TRUE(VectorNear(moved.t, V3<float>{20 * pixel, -10 * pixel, 10}, 1e-5));
    EXPECT_EQ(moved.m, camera.transform.m);
}

struct FitCase {
    const char* name;
    float box[6];
    float margin;
    V3<float> angles;
};

TEST_F(ViewCamera, FittingPutsTheBoxInsideTheViewWithItsMargin)
{
    camera.fieldOfView = Radians(60.0f);
    const FitCase cases[] = {
        {"wide box", {-2, -1, -5, 2, 1, -3}, 20, {}},
        {"tall box", {-1, -3, -1, 1, 3, 1}, 40, {}},
        {"turned camera", {3, 0, 0, 5, 2, 1}, 10, {0.2f, kPi / 2, 0}},
        {"no margin", {-1, -1, -1, 1, 1, 1}, 0, {}},
    };
    for (const FitCase& c : cases) {
        // The starting position is unrelated to the boxes, as a fit keeps the rotation and
        // replaces the position.
        camera.transform = {tvect::EulerToMatrix(c.angles, 0), {7, -3, 2}};
        Transformf fitted;
        ASSERT_TRUE(view.FitTransformToBox(c.box, fitted, c.margin)) << c.name;
        EXPECT_EQ(fitted.m, camera.transform.m) << c.name;
        camera.transform = fitted;
        // The target moves to the box's centre because UpdateProjection, called by CornersInside,
        // takes its clip range from the target's distance.
        camera.target = {(c.box[0] + c.box[3]) / 2, (c.box[1] + c.box[4]) / 2, (c.box[2] + c.box[5]) / 2};
        EXPECT_TRUE(CornersInside(c.box, c.margin)) << c.name;
    }
}

TEST_F(ViewCamera, AMarginOfHalfTheHeightIsIgnored)
{
    const float box[6] = {-2, -1, -5, 2, 1, -3};
    Transformf withMargin, without;
    // A margin of 240 on both sides uses up the whole height of 480, so the fit goes on as if it
    // were 0.
    ASSERT_TRUE(view.FitTransformToBox(box, withMargin, 240.0f));
    ASSERT_TRUE(view.FitTransformToBox(box, without, 0.0f));
    EXPECT_EQ(withMargin, without);
    Transformf smaller;
    // One pixel less leaves a strip of 2 pixels, which is still honoured, so the camera has to
    // back much further away along z.
    ASSERT_TRUE(view.FitTransformToBox(box, smaller, 239.0f));
    EXPECT_GT(smaller.t.z, without.t.z);
}

TEST_F(ViewCamera, FittingNeedsACameraAFieldOfViewAndASize)
{
    const float box[6] = {-1, -1, -1, 1, 1, 1};
    Transformf out;
    camera.fieldOfView = 0;
    EXPECT_FALSE(view.FitTransformToBox(box, out, 0));
    // The field of view is made valid again so that the zero height is the one thing wrong; the
    // size is restored in the same way before the camera is taken away.
    camera.fieldOfView = 1;
    view.Resize(640, 0);
    EXPECT_FALSE(view.FitTransformToBox(box, out, 0));
    view.Resize(640, 480);
    view.camera = nullptr;
    EXPECT_FALSE(view.FitTransformToBox(box, out, 0));
}

class SnapToTriangle : public ViewCamera {
protected:
    void SetUp() override
    {
        // The base must run first, since it connects the camera to the view. The projection is
        // then updated last, after the new field of view and size it depends on.
        ViewCamera::SetUp();
        // 90 degrees over 200 pixels: a point at depth 10 moves 10 pixels per unit.
        camera.fieldOfView = kPi / 2;
        camera.target = {0, 0, -10};
        view.Resize(200, 200);
        view.UpdateProjection(projection);
    }
    // Screen (100, 100), (150, 100) and (100, 50).
    tvect::V3<double> corners[3] = {{0, 0, -10}, {5, 0, -10}, {0, 5, -10}};
};

struct SnapCase {
    const char* name;
    float cursor[2];
    bool hit;
    tvect::V3<double> point;
    float depth;
};

TEST_F(SnapToTriangle, CornerThenEdgeThenInside)
{
    // The cursor is tried against corners, then edges, then the inside. At (150.5, 100.5) it is
    // about 0.7 pixels from a corner and takes that corner's exact point. At (160, 100) it is on
    // an edge's line but 10 pixels past its end, so edges count as segments.
    const SnapCase cases[] = {
        {"on a corner", {100, 100}, true, {0, 0, -10}, 10},
        {"near a corner", {150.5f, 100.5f}, true, {5, 0, -10}, 10},
        {"on an edge", {125, 100.5f}, true, {2.5, 0, -10}, 10},
        {"on the slanted edge", {125, 75}, true, {2.5, 2.5, -10}, 10},
        {"inside", {110, 90}, true, {1, 1, -10}, 10},
        {"outside", {10, 10}, false, {}, 0},
        {"beyond an edge's end", {160, 100}, false, {}, 0},
    };
    for (const SnapCase& c : cases) {
        tvect::V3<double> out{-99, -99, -99};
        float depth = -1;
        ASSERT_EQ(view.SnapToTriangle(c.cursor, corners, out, &depth), c.hit) << c.name;
        // Without a hit the point and the depth are not compared.
        if (!c.hit) continue;
        EXPECT_TRUE(VectorNear(out, c.point, 1e-4)) << c.name;
        EXPECT_NEAR(depth, c.depth, 1e-4f) << c.name;
    }
}

TEST_F(SnapToTriangle, ACornerWinsOverANearerInside)
{
    // The far corner (depth 20) under the cursor; the inside next to it is nearer.
    corners[0] = {0, 0, -20};
    tvect::V3<double> out;
    const float cursor[2] = {100, 100};
    // The corner still projects to (100, 100), as its x and y are zero. The depth output is
    // optional and may be null.
    ASSERT_TRUE(view.SnapToTriangle(cursor, corners, out, nullptr));
    EXPECT_TRUE(VectorNear(out, corners[0], 0));
}

TEST_F(SnapToTriangle, ACornerBehindTheCameraIsNotTaken)
{
    // Behind the camera, the corner projects onto the same screen point.
    corners[0] = {0, 0, 10};
    // A point far from the triangle, so that the last check also holds when there is no hit and
    // the output is left untouched.
    tvect::V3<double> out{-99, -99, -99};
    float depth = -1;
    const float cursor[2] = {100, 100};
    // Both outcomes are accepted: a miss, or a hit on the part in front of the camera.
    if (view.SnapToTriangle(cursor, corners, out, &depth)) {
        EXPECT_GE(depth, 0.0f);
    }
    EXPECT_FALSE(VectorNear(out, corners[0], 1e-3));
}

}  // namespace
