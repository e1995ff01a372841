// The drawing-state guards write the saved bytes back at the end of their scope, also when
// the scope is left by an exception, and an unarmed guard writes nothing; each guard of
// the painter's state restores exactly the values it was armed over.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/view/PainterState.h"
#include "tests/vulkan/TestDevice.h"
#include "view/StateGuard.h"

namespace {

TEST(StateGuard1, TheSavedByteComesBackOnEveryWayOut)
{
    uint8_t antialias = 1;
    {
        tegl::StateGuard1 guard(antialias);
        EXPECT_TRUE(guard.Armed());
        antialias = 0;
    }
    EXPECT_EQ(antialias, 1);

    EXPECT_THROW(
        {
            tegl::StateGuard1 guard(antialias);
            antialias = 7;
            throw std::runtime_error("draw failed");
        },
        std::runtime_error);
    EXPECT_EQ(antialias, 1);

    {
        tegl::StateGuard1 unarmed;
        EXPECT_FALSE(unarmed.Armed());
        antialias = 5;
    }
    EXPECT_EQ(antialias, 5);
}

// The guards of the painter's own fields, armed as the widgets and the icons arm them.
using PainterStateGuard = tsltest::DeviceTest;

TEST_F(PainterStateGuard, EachGuardOfThePainterRestoresItsFieldsWhenADrawThrows)
{
    tegl::TVulkan& p = *vulkan;
    p.ResetDrawingState();
    const tsltest::PainterState before = tsltest::StateOf(p);
    const auto draw = [&] {
        tegl::StateGuard4 width(p.lineWidth), tolerance(p.curveTolerance), dashes(p.linePattern);
        tegl::StateGuard8x2 corners(p.strokeAlign, p.miterLimit, p.capRule);
        tegl::StateGuard16 fill(p.fillColor);
        tegl::StateGuard48 colours(p.fillColor, p.strokeColor, p.textColor), transform(p.transform2D);
        p.lineWidth = 9;
        p.curveTolerance = 0.001f;
        p.linePattern = 2;
        p.strokeAlign = 1;
        p.miterLimit = -1;
        p.capRule = 2;
        p.fillColor = {1, 0, 0, 1};
        p.strokeColor = {0, 1, 0, 1};
        p.textColor = {0, 0, 1, 1};
        p.transform2D = {};
        throw std::runtime_error("a draw failed");
    };
    EXPECT_THROW(draw(), std::runtime_error);
    EXPECT_TRUE(tsltest::StateOf(p) == before);
}

TEST(StateGuard, APieceGoesBackToItsOwnAddress)
{
    float a = 1, b = 2;
    int32_t c = 3;
    {
        tegl::StateGuard8x2 guard(a, b, c);
        a = b = 0;
        c = 0;
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

}  // namespace
