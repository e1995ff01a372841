// Overlay values as text: rounding half away from zero in single precision, six
// significant digits, and the decimals cut, padded or stripped.
#include <gtest/gtest.h>

#include <vector>

#include "view/FormatNumber.h"

namespace {

TEST(FormatNumber, TheTableOfThePanels)
{
    struct Case {
        float value;
        uint32_t decimals;
        bool pad, strip;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {12.3456f, 2, false, true, "12.35"},
             {3, 2, false, true, "3.0"},
             {3, 4, true, false, "3.0000"},
             {99.95f, 1, false, false, "100.0"},
             {0.25f, 1, false, false, "0.3"},
             {-2.25f, 1, false, false, "-2.3"},
             {12345.6789f, 4, false, false, "12345.7"},  // six significant digits
             {0, 1, false, false, "0.0"},
             {7.5f, 2, false, false, "7.50"},  // 7.505 cut, neither padded nor stripped
             {-0.04f, 1, false, false, "-0.0"},
         })
        EXPECT_EQ(tegl::FormatNumber(c.value, c.decimals, '.', c.pad, c.strip), c.text)
            << c.value << " with " << c.decimals;
}

TEST(FormatNumber, TheSeparatorIsTheCallers) { EXPECT_EQ(tegl::FormatNumber(1.5f, 1, ',', false, false), "1,5"); }

TEST(FormatNumber, ValuesBeyondTheGeneralFormAreWrittenWithoutAnExponent)
{
    EXPECT_EQ(tegl::FormatNumber(2.5e6f, 1, '.', false, false), "2500000.0");
    EXPECT_EQ(tegl::FormatNumber(1e-6f, 2, '.', true, false), "0.00");
    EXPECT_EQ(tegl::FormatNumber(-3e7f, 1, '.', false, false), "-30000000.0");
}

}  // namespace
