// TSL_ASSERT where it is active (as in debug and sanitizer builds): a kept contract
// passes, a broken one prints its place and message and aborts.
#ifndef TSL_ASSERTS
#define TSL_ASSERTS 1
#endif
#include "foundation/Assert.h"

#include <gtest/gtest.h>

namespace {

int Element(const int* values, int count, int index)
{
    TSL_ASSERT(index >= 0 && index < count, "an index beyond the list");
    return values[index];
}

TEST(AssertDeathTest, BrokenContractPrintsFileLineAndMessageAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int values[] = {4, 5, 6};
    EXPECT_EQ(Element(values, 3, 2), 6);
    EXPECT_DEATH(Element(values, 3, 3), "AssertTest\\.cpp:[0-9]+: assertion failed: an index beyond the list");
    EXPECT_DEATH(Element(values, 3, -1), "index >= 0 && index < count");
}

}  // namespace
