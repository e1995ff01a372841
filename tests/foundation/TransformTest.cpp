// Transforms, boxes and placements.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "foundation/AxisRotation.h"
#include "foundation/EulerAngles.h"
#include "foundation/Placement.h"
#include "foundation/Transform.h"
#include "tests/foundation/MathTestHelpers.h"

using namespace tvect;

namespace {

// Both matrices are written row by row, followed by the translation. Neither is symmetric or a
// pure rotation, so swapped factors or a transposed matrix change the results. Both can be
// inverted: the determinant is 12.1875 for kA and 2 for kB.
const Transformd kA{{{2, -1, 0.5, 0.3, 1.5, -2, 1, 0.25, 3}}, {1, -2, 3}};
const Transformd kB{{{0, 1, 0, -1, 0, 0.5, 2, 0, 1}}, {-4, 0.5, 2}};
const V3d kPoint{0.7, -1.1, 2.3};

}  // namespace

TEST(Transform, ApplyAndInverseApply)
{
    EXPECT_TRUE(VectorNear(kA.Apply(kPoint), M33d::Apply(kPoint, kA.m) + kA.t, 0));
    // The rows send (1, 0, 0) to (0, 2, 0), and adding (1, 2, 3) gives (1, 4, 3). Small whole
    // numbers allow an exact comparison.
    const Transformf f{{{0, -2, 0, 2, 0, 0, 0, 0, 1}}, {1, 2, 3}};
    EXPECT_EQ(f.Apply({1, 0, 0}), (V3f{1, 4, 3}));
    EXPECT_TRUE(VectorNear(f.InverseApply(f.Apply({0.5f, -3, 2})), V3f{0.5f, -3, 2}, 1e-6));
}

TEST(Transform, CombineAppliesFirstThenSecond)
{
    EXPECT_TRUE(VectorNear(Transformd::Combine(kA, kB).Apply(kPoint), kB.Apply(kA.Apply(kPoint)), 1e-12));
    // Compose takes a bare matrix as its second step and turns kA's translation with it, so the
    // result equals applying kA and then the matrix.
    const Transformd composed = Transformd::Compose(kA, kB.m);
    EXPECT_TRUE(VectorNear(composed.Apply(kPoint), M33d::Apply(kA.Apply(kPoint), kB.m), 1e-12));
    Transformd t = kA;
    // The in-place form has to give exactly the same numbers as Compose, not merely close ones.
    t.MulAssign(kB.m);
    EXPECT_EQ(t, composed);
    // With a whole transform as the second, only its matrix acts.
    EXPECT_EQ(Transformd::Compose(kA, kB), composed);
}

TEST(Transform, InverseAndRelative)
{
    EXPECT_TRUE(VectorNear(Transformd::InverseOf(kA).Apply(kA.Apply(kPoint)), kPoint, 1e-12));
    // Relative(T, O) placed back in O's frame is T.
    const Transformd rel = Transformd::Relative(kA, kB);
    EXPECT_TRUE(VectorNear(Transformd::Combine(rel, kB).Apply(kPoint), kA.Apply(kPoint), 1e-12));
    // MulInverseMatrix ignores the second translation.
    const Transformd noShift{kB.m, {}};
    // Dropping kB's translation must not change a single bit of the result, hence the exact
    // comparison here and the tolerance in the check after it.
    EXPECT_EQ(Transformd::MulInverseMatrix(kA, kB), Transformd::MulInverseMatrix(kA, noShift));
    EXPECT_TRUE(VectorNear(Transformd::MulInverseMatrix(kA, kB).Apply(kPoint),
                           M33d::ApplyInverse(kA.Apply(kPoint), kB.m), 1e-12));
}

TEST(Transform, RotateAxisTurnsTheTranslationToo)
{
    // The empty braces leave the matrix at identity. A quarter turn about Z moves the translation
    // (1, 0, 0) to (0, 1, 0). The point (1, 0, 0) also turns to (0, 1, 0) and then gets that
    // translation added, which makes (0, 2, 0).
    Transformf t{{}, {1, 0, 0}};
    t.RotateAxis(2, std::numbers::pi_v<float> / 2);
    EXPECT_TRUE(VectorNear(t.t, V3f{0, 1, 0}, 1e-7));
    EXPECT_TRUE(VectorNear(t.Apply({1, 0, 0}), V3f{0, 2, 0}, 1e-6));
}

TEST(Transform, SetScaleKeepsRotationAndTranslation)
{
    // Scaling comes first and turning second, so the factors 2, 3 and 4 are the lengths of the
    // matrix columns. SetScale(1, 1, 1) brings each column back to unit length and leaves the bare
    // rotation.
    Transformd t{M33d::Mul(M33d::Diagonal(2, 3, 4), AxisRotation(2, 0.5)), {5, 6, 7}};
    t.SetScale({1, 1, 1});
    EXPECT_TRUE(MatrixNear(t.m, AxisRotation(2, 0.5), 1e-15));
    EXPECT_EQ(t.t, (V3d{5, 6, 7}));
    t.SetScale({2, 0.5, 3});
    EXPECT_TRUE(VectorNear(t.m.ColumnLengths(), V3d{2, 0.5, 3}, 1e-15));
}

TEST(Transform, SetScaleLeavesAZeroColumnZero)
{
    // The columns are (0, 0, 0), (2, 0, 0) and (0, 3, 0). The first has no direction to stretch,
    // so the requested 5 has no effect; dividing by its length would give NaN.
    Transformf t{{{0, 2, 0, 0, 0, 3, 0, 0, 0}}, {}};
    t.SetScale({5, 1, 1});
    EXPECT_EQ(t.m, (M33f{{0, 1, 0, 0, 0, 1, 0, 0, 0}}));
}

TEST(Transform, ToMatrix44IsColumnMajorWithTranslationLast)
{
    const Transformf t{{{1, 2, 3, 4, 5, 6, 7, 8, 9}}, {10, 11, 12}};
    const std::array<float, 16> expected{1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 10, 11, 12, 1};
    EXPECT_EQ(t.ToMatrix44(), expected);
}

TEST(TransformBox, BoundsOfTheTurnedCorners)
{
    const float r = std::sqrt(2.0f);
    V3f lo{-1, -1, -1};
    V3f hi{1, 1, 1};
    // The corner (1, 1) turns by 45 degrees to (0, r), so x and y reach out to r while z keeps its
    // range.
    TransformBox(Transformf{AxisRotation(2, std::numbers::pi_v<float> / 4), {}}, lo, hi);
    EXPECT_TRUE(VectorNear(lo, V3f{-r, -r, -1}, 1e-6));
    EXPECT_TRUE(VectorNear(hi, V3f{r, r, 1}, 1e-6));

    // A mirroring transform still yields min below max.
    V3d dlo{0, 0, 0};
    V3d dhi{1, 2, 3};
    // x runs from 10 down to 9, so the two ends must be swapped to keep the minimum in dlo. z
    // doubles from 3 to 6.
    TransformBox(Transformd{M33d::Diagonal(-1, 1, 2), {10, 0, 0}}, dlo, dhi);
    EXPECT_EQ(dlo, (V3d{9, 0, 0}));
    EXPECT_EQ(dhi, (V3d{10, 2, 6}));
}

TEST(Placement, ToTransformScalesThenRotatesThenMoves)
{
    const Placement<double> p{{1, 2, 3}, {0.2, -0.4, 0.6}, {2, 3, 0.5}, 3};
    const Transformd t = p.ToTransform();
    const V3d local{1, -1, 2};
    const V3d scaled{2, -3, 1};
    EXPECT_TRUE(VectorNear(t.Apply(local), M33d::Apply(scaled, EulerToMatrix(p.rotation, 3)) + p.position, 1e-12));
}

TEST(Placement, FromTransformRoundTripsForEveryOrder)
{
    for (std::int16_t order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        // All three angles are well inside a quarter turn, so the same rotation is not handed back
        // as another set of angles.
        const Placement<double> p{{1, 2, 3}, {0.2, -0.4, 0.6}, {2, 3, 0.5}, order};
        const Placement<double> back = Placement<double>::FromTransform(p.ToTransform(), order);
        EXPECT_EQ(back.order, order);
        EXPECT_EQ(back.position, p.position);
        EXPECT_TRUE(VectorNear(back.scale, p.scale, 1e-12));
        EXPECT_TRUE(VectorNear(back.rotation, p.rotation, 1e-12));
    }
}

TEST(Placement, MirroringMatrixGetsNegativeYScale)
{
    // Flipping z equals flipping y plus a half turn about X. The scale therefore comes back as (1,
    // -1, 1), the rotation takes up the half turn, and only the rebuilt matrix can be compared
    // with the input.
    const Transformf mirrored{M33f::Mul(M33f::Diagonal(1, 1, -1), AxisRotation(2, 0.3f)), {4, 5, 6}};
    ASSERT_LT(mirrored.m.Determinant(), 0);
    const Placement<float> p = Placement<float>::FromTransform(mirrored, 0);
    EXPECT_TRUE(VectorNear(p.scale, V3f{1, -1, 1}, 1e-6));
    const Transformf back = p.ToTransform();
    EXPECT_TRUE(MatrixNear(back.m, mirrored.m, 1e-6));
    EXPECT_EQ(back.t, mirrored.t);
}
