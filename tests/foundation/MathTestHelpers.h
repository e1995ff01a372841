// Shared comparisons for the vector and matrix tests.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Matrix33.h"
#include "foundation/Vector.h"

// Compares matrices and vectors element by element within an absolute, inclusive tolerance, and
// answers with an AssertionResult so that a failed EXPECT_TRUE prints the values.
template <typename T>
::testing::AssertionResult MatrixNear(const tvect::M33<T>& a, const tvect::M33<T>& b, double tol)
{
    for (int i = 0; i < 9; ++i)
        if (!(std::fabs(double(a.m[i]) - double(b.m[i])) <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

template <typename T>
::testing::AssertionResult VectorNear(const tvect::V3<T>& a, const tvect::V3<T>& b, double tol)
{
    // Success needs each comparison to hold, and a NaN compares false, so it ends in the failure
    // below.
    if (std::fabs(double(a.x - b.x)) <= tol && std::fabs(double(a.y - b.y)) <= tol &&
        std::fabs(double(a.z - b.z)) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}
