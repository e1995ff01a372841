// TSL_ASSERT where it is compiled out (release builds without TSL_ASSERTS): the
// expression is type-checked but never evaluated, so a broken contract goes unnoticed.
#undef TSL_ASSERTS
#ifndef NDEBUG
#define NDEBUG
#endif
#include "foundation/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertCompiledOut, ExpressionIsNotEvaluated)
{
    int evaluations = 0;
    TSL_ASSERT(++evaluations < 0, "never true");
    EXPECT_EQ(evaluations, 0);
}

}  // namespace
