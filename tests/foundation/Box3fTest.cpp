// The corner order of a float box, which the box outlines rely on.
#include <gtest/gtest.h>

#include "foundation/Box3f.h"

namespace {

TEST(Box3f, CornersComeInTheOutlineOrder)
{
    const tvect::Box3f box{0, 0, 0, 1, 2, 3};
    const std::vector<tvect::V3f> expected{{0, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, 2, 3},
                                           {1, 2, 3}, {1, 0, 3}, {1, 2, 0}, {1, 0, 0}};
    EXPECT_EQ(box.Corners(), expected);
}

TEST(Box3f, AFlatBoxRepeatsItsCornersInTheSameOrder)
{
    const tvect::Box3f box{-1, 5, 2, -1, 5, 2};
    for (const tvect::V3f& corner : box.Corners()) EXPECT_EQ(corner, (tvect::V3f{-1, 5, 2}));
}

}  // namespace
