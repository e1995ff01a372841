// The drawing-state guard writes the saved byte back at the end of its scope, also when
// the scope is left by an exception, and an unarmed guard writes nothing.
#include <gtest/gtest.h>

#include <stdexcept>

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

}  // namespace
