// The host's working units: what DGGetUnit answers after the host set them, and the text of
// a length in metres, centimetres and millimetres.
#include "platform/dg/DGUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The metres are scaled to the unit before rounding: 0.00026 m is 0.26 mm and gives "0.3 mm" with
// one decimal. A negative length that rounds to zero loses its sign, so -0.001 m with two decimals
// is "0.00 m".
TEST(DGUnits, ALengthIsWrittenInTheChosenUnitWithItsDecimals)
{
    struct Case {
        int16_t unit, decimals;
        double metres;
        std::string text;
    };
    const Case cases[] = {
        {DG_UNIT_M, 3, 1.25, "1.250 m"},  {DG_UNIT_M, 2, 0.0, "0.00 m"},
        {DG_UNIT_M, 2, -0.001, "0.00 m"}, {DG_UNIT_CM, 1, 1.25, "125.0 cm"},
        {DG_UNIT_MM, 0, 1.25, "1250 mm"}, {DG_UNIT_MM, 1, 0.00026, "0.3 mm"},
        {DG_UNIT_M, 3, -2.5, "-2.500 m"}, {DG_UNIT_MM, 0, 12345.678, "12345678 mm"},
    };
    for (const Case& c : cases) {
        const DGUnitData units{c.unit, c.decimals, u'.'};
        EXPECT_EQ(DGDoubleToStringUnit(&units, c.metres, DG_ET_LENGTH).ToUtf8(), c.text) << c.metres;
    }
    const DGUnitData comma{DG_UNIT_M, 2, u','};
    EXPECT_EQ(DGDoubleToStringUnit(&comma, 1.5, DG_ET_LENGTH).ToUtf8(), "1,50 m");
}

// The unit applies to lengths alone. Another value type or an unknown unit also ignores the
// decimals, giving "1.5" and not "1.500"; an infinite length gets no unit either.
TEST(DGUnits, OtherValuesAndUnknownUnitsArePlainNumbers)
{
    const DGUnitData metres{DG_UNIT_M, 3, u'.'};
    EXPECT_EQ(DGDoubleToStringUnit(&metres, 1.5, 1).ToUtf8(), "1.5");
    const DGUnitData unknown{42, 3, u'.'};
    EXPECT_EQ(DGDoubleToStringUnit(&unknown, 1.5, DG_ET_LENGTH).ToUtf8(), "1.5");
    const std::string infinite =
        DGDoubleToStringUnit(&metres, std::numeric_limits<double>::infinity(), DG_ET_LENGTH).ToUtf8();
    EXPECT_EQ(infinite, "inf");
}

// The first read has to come before any units are set, since it checks the default.
TEST(DGUnits, TheUnitsTheHostSetAreTheOnesAnswered)
{
    DGUnitData read{};
    DGGetUnit(&read);
    EXPECT_EQ(read.lengthUnit, DG_UNIT_M) << "metres until the host chooses";
    dg::SetWorkingUnits({DG_UNIT_MM, 1, u'.'});
    DGGetUnit(&read);
    EXPECT_EQ(read.lengthUnit, DG_UNIT_MM);
    EXPECT_EQ(read.lengthDecimals, 1);
    EXPECT_EQ(DGDoubleToStringUnit(&read, 2.0, DG_ET_LENGTH).ToUtf8(), "2000.0 mm");
    // The working units are shared by the whole program, so the millimetres are replaced by a
    // default record to keep them out of later tests.
    dg::SetWorkingUnits({});
    DGGetUnit(nullptr);  // no record: nothing to fill
}

}  // namespace
