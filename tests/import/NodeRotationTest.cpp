// A node turned 90 degrees about the middle axis of the loader's rotation order reaches the
// scene where it belongs, although the library hands its matrix over with float noise.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "BoxModelFiles.h"
#include "ImportFixture.h"
#include "foundation/AxisRotation.h"
#include "foundation/EulerAngles.h"
#include "import/LoaderAssimp.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "libpart/te3d/Scene.h"
#include "tests/common/TempFolder.h"

namespace {

struct Quaternion {
    double x, y, z, w;
};

Quaternion AxisTurn(int axis, double angle)
{
    const double s = std::sin(angle / 2);
    return {axis == 0 ? s : 0, axis == 1 ? s : 0, axis == 2 ? s : 0, std::cos(angle / 2)};
}

// a b: b is applied first.
Quaternion Product(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

class NodeRotation : public tsltest::ImportTest {
protected:
    tsltest::TempFolder folder;
};

TEST_F(NodeRotation, NinetyDegreesAboutTheMiddleAxisKeepTheBoxInPlace)
{
    constexpr double halfPi = std::numbers::pi / 2;
    const tsltest::FileBox box{1, 3, 2};
    folder.WriteBytes("box.bin", tsltest::GltfBoxBuffer(box));
    // The loader's order turns about X first, then Z, then Y; Z is the middle axis.
    const double turns[][2] = {{0.5, 0.3}, {-1.0, 2.0}, {0.25, 0.25}};  // about X, about Y
    for (const auto& turn : turns) {
        for (double middle : {halfPi, -halfPi}) {
            SCOPED_TRACE(::testing::Message() << "x " << turn[0] << ", z " << middle << ", y " << turn[1]);
            const Quaternion q = Product(AxisTurn(1, turn[1]), Product(AxisTurn(2, middle), AxisTurn(0, turn[0])));
            std::ostringstream rotation;
            rotation.precision(9);  // as a float is written out
            rotation << float(q.x) << ", " << float(q.y) << ", " << float(q.z) << ", " << float(q.w);
            folder.WriteBytes("turned.gltf", tsltest::GltfBox(box, "box.bin", rotation.str()));

            te3d::Scene scene;
            MessageLog log;
            LoaderProgressState progress;
            ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), folder.Path("turned.gltf"), scene, log, progress));
            ASSERT_TRUE(scene.ComputeBoundingBox(true, 0, 0));

            // The box's corners turned by the exact rotation, then stood up from Y up.
            const tvect::M33<double> turned = tvect::M33<double>::Mul(
                tvect::EulerToMatrix(tvect::V3<double>{turn[0], turn[1], middle}, 3), tvect::AxisRotation(0, halfPi));
            tvect::V3<double> low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
            for (int i = 0; i < 8; ++i) {
                const tvect::V3<double> corner =
                    tvect::M33<double>::Apply({i & 1 ? box.x : 0, i & 2 ? box.y : 0, i & 4 ? box.z : 0}, turned);
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
            }
            EXPECT_NEAR(scene.bounds.min.x, low.x, 1e-5);
            EXPECT_NEAR(scene.bounds.min.y, low.y, 1e-5);
            EXPECT_NEAR(scene.bounds.min.z, low.z, 1e-5);
            EXPECT_NEAR(scene.bounds.max.x, high.x, 1e-5);
            EXPECT_NEAR(scene.bounds.max.y, high.y, 1e-5);
            EXPECT_NEAR(scene.bounds.max.z, high.z, 1e-5);
        }
    }
}

}  // namespace
