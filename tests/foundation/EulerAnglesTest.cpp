// Euler angles and rotation-order codes.
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "foundation/AxisRotation.h"
#include "foundation/EulerAngles.h"
#include "tests/foundation/MathTestHelpers.h"

using namespace tvect;

namespace {

// Checks EulerToMatrix and MatrixToEuler against each other and against products of single-axis
// turns, for the rotation orders in kOrders. Most angles are placed by role (first, middle or last
// axis applied) through SetComponent, so one set of numbers serves each order. With a middle angle
// of 90 degrees many angle triples give the same matrix, so the tests over all orders rebuild a
// matrix from the returned angles and compare that. Arrive supplies such matrices with rounding
// error or noise.
constexpr double kHalfPi = std::numbers::pi / 2;

// Axis 0 is x, 1 is y and 2 is z; zxy is {2, 0, 1}, so z turns the point first and y last.
struct OrderCase {
    std::int16_t code;
    const char* name;
    std::uint8_t axes[3];  // applied to a point first to last
};

// Code, name, axes in order of application: the table that stored scenes rely on.
const OrderCase kOrders[] = {
    {0, "xyz", {0, 1, 2}}, {1, "yxz", {1, 0, 2}}, {2, "yzx", {1, 2, 0}},
    {3, "xzy", {0, 2, 1}}, {4, "zxy", {2, 0, 1}}, {5, "zyx", {2, 1, 0}},
};

double Component(const V3d& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetComponent(V3d& v, int axis, double value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

// M33d::Mul(a, b) applies a before b, so adding each axis on the right builds Rlast Rmiddle
// Rfirst. r has to start as the identity for that.
M33d ByHand(const V3d& angles, const OrderCase& order)
{
    M33d r;
    for (std::uint8_t axis : order.axes) r = M33d::Mul(r, AxisRotation(axis, Component(angles, axis)));
    return r;
}

}  // namespace

TEST(EulerAngles, EachOrderAppliesItsAxesFirstLetterFirst)
{
    const V3d angles{0.3, -0.5, 0.7};
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        EXPECT_TRUE(MatrixNear(EulerToMatrix(angles, order.code), ByHand(angles, order), 1e-15));
    }
}

TEST(EulerAngles, XOnlyAnglesGiveRxForEveryOrder)
{
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        EXPECT_EQ(EulerToMatrix(V3d{0.6, 0, 0}, order.code), AxisRotation(0, 0.6));
        EXPECT_EQ(EulerToMatrix(V3f{0.6f, 0, 0}, order.code), AxisRotation(0, 0.6f));
    }
}

TEST(EulerAngles, ZyxWithoutZIsRxRy)
{
    EXPECT_TRUE(
        MatrixNear(EulerToMatrix(V3d{0.4, 0.9, 0}, 5), M33d::Mul(AxisRotation(1, 0.9), AxisRotation(0, 0.4)), 1e-15));
}

TEST(EulerAngles, UnknownOrderCodes)
{
    const V3d angles{0.4, 0.9, -1.2};
    // A code outside 0 to 5 turns about x alone and drops y and z; the way back gives zeros, so
    // such codes do not round-trip.
    for (std::int16_t code : {std::int16_t(6), std::int16_t(-1), std::int16_t(32767)}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(EulerToMatrix(angles, code), AxisRotation(0, 0.4));
        EXPECT_EQ(MatrixToEuler(EulerToMatrix(angles, 0), code), (V3d{0, 0, 0}));
    }
}

TEST(EulerAngles, MatrixToEulerRecoversAnglesAwayFromGimbalLock)
{
    // First and last angle anywhere in (-pi, pi], middle angle inside (-pi/2, pi/2).
    const double sets[][3] = {{0.3, -0.5, 0.7}, {-2.5, 1.2, 3.0}, {0, 0, 0}, {1.0, -1.5, -0.2}};
    for (const OrderCase& order : kOrders) {
        for (const auto& set : sets) {
            V3d angles;
            // For zxy the first set becomes z = 0.3, x = -0.5, y = 0.7, which keeps the limited
            // middle angle on the middle axis.
            for (int i = 0; i < 3; ++i) SetComponent(angles, order.axes[i], set[i]);
            SCOPED_TRACE(::testing::Message() << order.name << " " << angles.x << " " << angles.y << " " << angles.z);
            const M33d m = EulerToMatrix(angles, order.code);
            const V3d back = MatrixToEuler(m, order.code);
            EXPECT_TRUE(VectorNear(back, angles, 1e-12));
            EXPECT_TRUE(MatrixNear(EulerToMatrix(back, order.code), m, 1e-12));

            // Single precision compares only matrices: near 90 degrees the sine fixes its angle
            // loosely, and at 1.5 rad an error in it grows about 14 times (1 / cos 1.5).
            const M33f mf = EulerToMatrix(V3f{float(angles.x), float(angles.y), float(angles.z)}, order.code);
            EXPECT_TRUE(MatrixNear(EulerToMatrix(MatrixToEuler(mf, order.code), order.code), mf, 2e-6));
        }
    }
}

// At plus or minus 90 degrees the first and last axes fall on one line, so only the sum or
// difference of their angles survives. The returned angles therefore differ from 0.1 and 0.3, and
// the rebuilt matrix is what must match.
TEST(EulerAngles, GimbalLockPutsTheWholeTurnOnTheLastAxis)
{
    for (const OrderCase& order : kOrders) {
        const int first = order.axes[0];
        const int middle = order.axes[1];
        const int last = order.axes[2];
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << order.name << " middle " << sign << " pi/2");
            V3d angles;
            SetComponent(angles, first, 0.1);
            SetComponent(angles, middle, sign * kHalfPi);
            SetComponent(angles, last, 0.3);
            const M33d m = EulerToMatrix(angles, order.code);
            const V3d back = MatrixToEuler(m, order.code);
            EXPECT_EQ(Component(back, middle), sign * kHalfPi);
            EXPECT_EQ(Component(back, first), 0.0);
            EXPECT_TRUE(MatrixNear(EulerToMatrix(back, order.code), m, 1e-12));
        }
    }
}

TEST(EulerAngles, GimbalLockOfXyzAddsTheXTurnToZ)
{
    // At y = +90 degrees the x turn runs against z, so 0.1 and 0.3 come back as z = 0.2; at -90
    // degrees they would add up to 0.4.
    const V3d back = MatrixToEuler(EulerToMatrix(V3d{0.1, kHalfPi, 0.3}, 0), 0);
    EXPECT_EQ(back.y, kHalfPi);
    EXPECT_EQ(back.x, 0.0);
    EXPECT_NEAR(back.z, 0.3 - 0.1, 1e-15);
}

TEST(EulerAngles, FloatGimbalUsesTheNearestFloatHalfPi)
{
    const M33f m = EulerToMatrix(V3f{0, 0, 0.25f}, 0);
    M33f locked = M33f::Mul(AxisRotation(1, 1.5707964f), m);
    // In xyz this element is -sin(y), so -1 means y = +90 degrees.
    locked.At(2, 0) = -1;  // exactly at the bound
    EXPECT_EQ(MatrixToEuler(locked, 0).y, 1.5707964f);
}

TEST(EulerAngles, NaNDecidingElementCountsAsUpperBound)
{
    M33d m = EulerToMatrix(V3d{0.5, 0, 0}, 0);
    // NaN fails every ordered comparison. The expected result is the one for +1 here: -sin(y) = 1,
    // hence y = -90 degrees. The x turn of 0.5 still held by the other elements comes back as z.
    m.At(2, 0) = std::numeric_limits<double>::quiet_NaN();
    const V3d back = MatrixToEuler(m, 0);
    EXPECT_EQ(back.y, -kHalfPi);
    EXPECT_EQ(back.x, 0.0);
    EXPECT_NEAR(back.z, 0.5, 1e-15);
}

namespace {

// How a matrix with a +-90-degree middle angle reaches MatrixToEuler.
enum class Arrival { Exact, BuiltInFloat, NoiseInside, NoiseOutside };

M33d Arrive(const V3d& angles, const OrderCase& order, Arrival arrival)
{
    if (arrival == Arrival::BuiltInFloat) {
        // The float nearest pi/2 slightly exceeds it, so cosines that should vanish come out near
        // -4.4e-8 and stay so after widening.
        const M33f single = EulerToMatrix(V3f{float(angles.x), float(angles.y), float(angles.z)}, order.code);
        M33d m;
        for (int i = 0; i < 9; ++i) m.m[i] = single.m[i];
        return m;
    }
    M33d m = EulerToMatrix(angles, order.code);
    if (arrival == Arrival::Exact) return m;
    // Float-sized noise on every element, then the deciding element (row of the last
    // axis, column of the first, as the matrix Rlast Rmiddle Rfirst puts sin(middle))
    // moved just inside or outside its bound.
    const double pattern[9] = {0.3, -0.8, 0.5, 1.0, -0.2, -0.6, 0.7, 0.9, -0.4};
    for (int i = 0; i < 9; ++i) m.m[i] += 1e-7 * pattern[i];
    double& s = m.At(order.axes[2], order.axes[0]);
    // asin(1 - 1e-7) is about 0.00045 rad short of 90 degrees and asin(1 + 1e-7) does not exist;
    // both have to come back as exactly 90 degrees.
    s = std::copysign(1.0 + (arrival == Arrival::NoiseInside ? -1e-7 : 1e-7), s);
    return m;
}

}  // namespace

TEST(EulerAngles, NinetyDegreeMiddleAnglesRoundTripExactOrWithFloatNoise)
{
    const Arrival arrivals[] = {Arrival::Exact, Arrival::BuiltInFloat, Arrival::NoiseInside, Arrival::NoiseOutside};
    const char* const arrivalNames[] = {"exact", "built in float", "noise inside", "noise outside"};
    const double outerAngles[][2] = {{0, 0}, {0.1, 0.3}, {0, -0.5}, {-2.0, 1.2}, {3.0, 3.0}};  // first, last
    for (const OrderCase& order : kOrders) {
        for (double sign : {1.0, -1.0}) {
            for (const auto& outer : outerAngles) {
                for (int a = 0; a < 4; ++a) {
                    SCOPED_TRACE(::testing::Message() << order.name << " middle " << sign << " pi/2, first " << outer[0]
                                                      << ", last " << outer[1] << ", " << arrivalNames[a]);
                    V3d angles;
                    SetComponent(angles, order.axes[0], outer[0]);
                    SetComponent(angles, order.axes[1], sign * kHalfPi);
                    SetComponent(angles, order.axes[2], outer[1]);
                    const M33d m = Arrive(angles, order, arrivals[a]);
                    const V3d back = MatrixToEuler(m, order.code);
                    EXPECT_EQ(Component(back, order.axes[1]), sign * kHalfPi);
                    EXPECT_EQ(Component(back, order.axes[0]), 0.0);
                    // Comparing matrices also ignores whole turns: outer angles 3.0 and 3.0 can
                    // add up to 6.0, the same turn as about -0.283.
                    EXPECT_TRUE(MatrixNear(EulerToMatrix(back, order.code), m, 1e-6));

                    M33f single;
                    // Narrowing keeps the noise on its side of the bound: 1 + 1e-7 rounds to 1 +
                    // 2^-23, and 1 - 1e-7 to 1 - 2^-23.
                    for (int i = 0; i < 9; ++i) single.m[i] = float(m.m[i]);
                    const V3f backSingle = MatrixToEuler(single, order.code);
                    EXPECT_TRUE(MatrixNear(EulerToMatrix(backSingle, order.code), single, 2e-6));
                }
            }
        }
    }
}

TEST(EulerAngles, MiddleAngleJustShortOfNinetyDegreesIsKept)
{
    // 0.002 rad short of 90 degrees lies outside the gimbal tolerance: a true turn.
    for (const OrderCase& order : kOrders) {
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << order.name << " " << sign);
            V3d angles;
            SetComponent(angles, order.axes[0], 0.4);
            // The sine here is about 1 - 2e-6 in size, against 1 - 1e-7 for NoiseInside, so the
            // gimbal tolerance has to fall between the two.
            SetComponent(angles, order.axes[1], sign * (kHalfPi - 0.002));
            SetComponent(angles, order.axes[2], -0.7);
            const M33d m = EulerToMatrix(angles, order.code);
            const V3d back = MatrixToEuler(m, order.code);
            EXPECT_TRUE(VectorNear(back, angles, 1e-9));
            EXPECT_TRUE(MatrixNear(EulerToMatrix(back, order.code), m, 1e-12));
        }
    }
}
