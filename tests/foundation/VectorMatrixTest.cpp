// Vectors, 3x3 matrices and axis rotations.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "foundation/AxisRotation.h"
#include "foundation/Matrix33.h"
#include "foundation/Vector.h"
#include "tests/foundation/MathTestHelpers.h"

using namespace tvect;

namespace {

// Written row by row. The determinants are 12.1875 and 2, so both can be inverted, and their
// product depends on the order of the factors.
const M33d kSample{{2, -1, 0.5, 0.3, 1.5, -2, 1, 0.25, 3}};
const M33d kOther{{0, 1, 0, -1, 0, 0.5, 2, 0, 1}};

}  // namespace

TEST(Vector, ZeroVectorsStayZeroWhenNormalised)
{
    // A zero vector has no direction. Dividing by its length would give NaN, which fails every
    // equality check, so these comparisons also prove that no such division reached the result.
    V2f a{};
    EXPECT_EQ(Normalize2(a), 0.0f);
    EXPECT_EQ(a, (V2f{0, 0}));
    a.SetLength(5);
    EXPECT_EQ(a, (V2f{0, 0}));

    V3d b{};
    EXPECT_EQ(b.Normalize(), 0.0);
    EXPECT_EQ(b.Normalized(), (V3d{0, 0, 0}));
    V3f c{};
    c.SetLength(2);
    EXPECT_EQ(c, (V3f{0, 0, 0}));
}

TEST(Vector, NormaliseReturnsFormerLengthAndSetLengthScales)
{
    V2f a{3, 4};
    // The return value is the length before the change: sqrt(9 + 16) = 5, after which the vector
    // is (0.6, 0.8).
    EXPECT_FLOAT_EQ(Normalize2(a), 5);
    EXPECT_FLOAT_EQ(a.x, 0.6f);
    EXPECT_FLOAT_EQ(a.y, 0.8f);

    V3d b{0, 3, 4};
    EXPECT_DOUBLE_EQ(b.Normalize(), 5);
    EXPECT_TRUE(VectorNear(b, V3d{0, 0.6, 0.8}, 1e-15));

    V3f c{2, 0, 0};
    c.SetLength(7);
    EXPECT_EQ(c, (V3f{7, 0, 0}));
    // The direction survives, including its sign: (0, -2) becomes (0, -3).
    V2f d{0, -2};
    d.SetLength(3);
    EXPECT_EQ(d, (V2f{0, -3}));
}

TEST(Vector, TwoDimensionalHelpers)
{
    EXPECT_EQ(Add2({1, 2}, {3, 5}), (V2f{4, 7}));
    EXPECT_EQ(Sub2({1, 2}, {3, 5}), (V2f{-2, -3}));
    EXPECT_EQ(Scale2({1, 2}, 3), (V2f{3, 6}));
    EXPECT_EQ(Div2({3, 6}, 3), (V2f{1, 2}));
    V2f a{1, 1};
    AddAssign2(a, {2, 3});
    EXPECT_EQ(a, (V2f{3, 4}));
    V3f b{1, 1, 1};
    AddAssign3(b, {1, 2, 3});
    EXPECT_EQ(b, (V3f{2, 3, 4}));
}

TEST(Vector, AngleToIsZeroForZeroVectors)
{
    // The extra round brackets are needed because the preprocessor would split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((V3d{0, 0, 0}.AngleTo({1, 0, 0})), 0.0);
    EXPECT_EQ((V3f{1, 2, 3}.AngleTo({0, 0, 0})), 0.0f);
    EXPECT_DOUBLE_EQ((V3d{1, 0, 0}.AngleTo({0, 2, 0})), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ((V3d{1, 0, 0}.AngleTo({-3, 0, 0})), std::numbers::pi);
}

TEST(Vector, AngleBetweenParallelVectorsIsNotNaN)
{
    // For this vector dot / (|a| |a|) rounds to 1 + 2^-52; an unclamped arc cosine gives NaN.
    const V3d a{0.1, 0.1, 0.3};
    // The expected value is exactly 0, the arc cosine of a quotient limited to 1.
    EXPECT_EQ(a.AngleTo(a), 0.0);
    EXPECT_TRUE(MatrixNear(RotationBetween(a, a, 0), M33d{}, 0));
}

TEST(Matrix33, MulAppliesFirstThenSecond)
{
    const V3d v{0.7, -1.1, 2.3};
    // The first argument of Mul acts on the vector first, which in column-vector notation is the
    // product kOther * kSample.
    const V3d viaProduct = M33d::Apply(v, M33d::Mul(kSample, kOther));
    const V3d stepwise = M33d::Apply(M33d::Apply(v, kSample), kOther);
    EXPECT_TRUE(VectorNear(viaProduct, stepwise, 1e-12));

    M33d m = kSample;
    m.MulAssign(kOther);
    EXPECT_EQ(m, M33d::Mul(kSample, kOther));
}

TEST(Matrix33, ApplyUsesRowsOnColumnVectors)
{
    const M33d m{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // Multiplying rows with (1, 0, 0) picks out the first column, 1, 4, 7. A row-vector convention
    // would give 1, 2, 3 instead.
    EXPECT_EQ(M33d::Apply({1, 0, 0}, m), (V3d{1, 4, 7}));
    EXPECT_EQ(m.At(1, 2), 6);
}

TEST(Matrix33, InverseUndoesTheMatrix)
{
    // The inverse is checked from both sides, with the default-constructed matrix serving as
    // identity.
    EXPECT_TRUE(MatrixNear(M33d::Mul(kSample, kSample.Inverse()), M33d{}, 1e-12));
    EXPECT_TRUE(MatrixNear(M33d::Mul(kSample.Inverse(), kSample), M33d{}, 1e-12));
    const V3d v{1, 2, 3};
    EXPECT_TRUE(VectorNear(M33d::ApplyInverse(M33d::Apply(v, kSample), kSample), v, 1e-12));

    // The determinant is 24 although the first two diagonal entries are 0, so an inverse that
    // divided by diagonal entries would fail here.
    const M33f f{{0, 2, 0, -3, 0, 0, 0, 0, 4}};
    EXPECT_TRUE(MatrixNear(M33f::Mul(f, f.Inverse()), M33f{}, 1e-6));
}

TEST(Matrix33, SingularInverseIsNotFinite)
{
    // The second row is twice the first. With whole numbers the determinant is exactly 4 - 4 = 0,
    // with no rounding left over.
    const M33d singular{{1, 2, 3, 2, 4, 6, 0, 0, 1}};
    EXPECT_EQ(singular.Determinant(), 0.0);
    const M33d inv = singular.Inverse();
    // Inverse gives no error for a singular matrix; a caller can only tell from the determinant or
    // from entries that are infinite or NaN. One such entry is enough here.
    bool allFinite = true;
    for (double e : inv.m) allFinite = allFinite && std::isfinite(e);
    EXPECT_FALSE(allFinite);
}

TEST(Matrix33, DiagonalAndColumnLengths)
{
    EXPECT_EQ(M33d::Diagonal(2, 3, 4), (M33d{{2, 0, 0, 0, 3, 0, 0, 0, 4}}));
    // The columns are (3, 4, 0), (0, 2, 0) and (1, 0, 0), with lengths 5, 2 and 1. Row lengths
    // would differ, so the test tells the two apart.
    const M33d m{{3, 0, 1, 4, 2, 0, 0, 0, 0}};
    EXPECT_EQ(m.ColumnLengths(), (V3d{5, 2, 1}));
}

TEST(AxisRotation, MatchesTheRightHandedAxisMatrices)
{
    const double a = 0.4;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Exact comparison: the entries must be the plain sine and cosine, with exact zeros and ones
    // elsewhere. The minus sign sits below the diagonal only for axis 1.
    EXPECT_EQ(AxisRotation(0, a), (M33d{{1, 0, 0, 0, c, -s, 0, s, c}}));
    EXPECT_EQ(AxisRotation(1, a), (M33d{{c, 0, s, 0, 1, 0, -s, 0, c}}));
    EXPECT_EQ(AxisRotation(2, a), (M33d{{c, -s, 0, s, c, 0, 0, 0, 1}}));
    // A quarter turn about Z takes X to Y.
    EXPECT_TRUE(VectorNear(M33d::Apply({1, 0, 0}, AxisRotation(2, std::numbers::pi / 2)), V3d{0, 1, 0}, 1e-15));
}

TEST(AxisRotation, ZeroAngleOrUnknownAxisGiveIdentity)
{
    EXPECT_EQ(AxisRotation(0, 0.0), M33d{});
    EXPECT_EQ(AxisRotation(3, 0.5), M33d{});
    EXPECT_EQ(AxisRotation(255, 0.5f), M33f{});
}

TEST(AxisRotation, RotateAboutAxisAgreesWithTheMatrix)
{
    const V3d v{0.3, -1.2, 2.5};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const V3d expected = M33d::Apply(v, AxisRotation(std::uint8_t(axis), 0.9));
        EXPECT_TRUE(VectorNear(RotateAboutAxis(v, axis, 0.9), expected, 1e-15));
    }
    EXPECT_EQ(RotateAboutAxis(v, 0, 0.0), v);
    // An unknown axis gives the zero vector here, whereas AxisRotation gives identity for it. The
    // two can be exchanged only for axes 0 to 2. A zero angle on a valid axis returns the vector
    // unchanged.
    EXPECT_EQ(RotateAboutAxis(v, 3, 0.9), (V3d{0, 0, 0}));
    EXPECT_EQ(RotateAboutAxis(V3f{1, 2, 3}, -1, 0.5f), (V3f{0, 0, 0}));
}

TEST(AxisRotation, RotationBetweenTurnsTheFirstDirectionOntoTheSecond)
{
    const V3d u{1, 2, 0.5};
    const V3d w{-0.5, 1, 2};
    const M33d r = RotationBetween(u, w, 0);
    // Both sides are normalised because only the direction is promised. The determinant of 1 then
    // rules out a mirrored or scaled result.
    EXPECT_TRUE(VectorNear(M33d::Apply(u, r).Normalized(), w.Normalized(), 1e-12));
    EXPECT_NEAR(r.Determinant(), 1, 1e-12);

    // The offset holds the turn back: a quarter turn less a quarter turn is none.
    EXPECT_TRUE(MatrixNear(RotationBetween({1, 0, 0}, {0, 1, 0}, std::numbers::pi / 2), M33d{}, 1e-15));
}

TEST(AxisRotation, RotationBetweenParallelDirectionsIsScaledIdentity)
{
    EXPECT_TRUE(MatrixNear(RotationBetween({0, 0, 1}, {0, 0, 3}, 0), M33d{}, 0));
    // Parallel and opposite directions have a zero cross product and so give no axis to turn
    // about. What remains is the cosine of the angle on the diagonal: 1 for equal directions, -1
    // for opposite ones. The latter has determinant -1 and is a point reflection, not a rotation.
    EXPECT_TRUE(MatrixNear(RotationBetween({0, 0, 1}, {0, 0, -1}, 0), M33d::Diagonal(-1, -1, -1), 1e-15));
    // The angle between the directions is 0, and taking off the offset leaves -0.5, so the
    // diagonal holds about 0.878.
    const double c = std::cos(-0.5);
    EXPECT_TRUE(MatrixNear(RotationBetween({1, 0, 0}, {2, 0, 0}, 0.5), M33d::Diagonal(c, c, c), 1e-15));
}
