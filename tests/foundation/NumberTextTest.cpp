// Number texts, including their independence of the process locale.
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string>

using namespace tutil;

// Pins the exact texts numbers are written as and the values that loose text is read as. It covers
// plain writing, the lenient reader, and fixed decimals made from a number or from text already
// written. The last two tests repeat one set of checks under a foreign C++ locale and a foreign C
// locale. Both settings belong to the whole process, so each test saves the old one and puts it
// back.
TEST(NumberText, IntegersAreDecimal)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-42), "-42");
    // This value has no positive counterpart in 32 bits, so it cannot be written by negating it
    // first.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    EXPECT_EQ(UIntToText(4294967295u), "4294967295");
    EXPECT_EQ(SizeToText(18446744073709551615ull), "18446744073709551615");
}

TEST(NumberText, GeneralNotation)
{
    // Floats get six significant digits and doubles fifteen, with trailing zeros dropped. 1234567
    // has seven digits, so as a float it turns to an exponent.
    EXPECT_EQ(FloatToText(0.9f), "0.9");
    EXPECT_EQ(FloatToText(1.88651f), "1.88651");
    EXPECT_EQ(FloatToText(0.1134929f), "0.113493");
    EXPECT_EQ(FloatToText(2.0f), "2");
    EXPECT_EQ(FloatToText(1e-7f), "1e-07");
    EXPECT_EQ(FloatToText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(DoubleToText(0.1), "0.1");
    EXPECT_EQ(DoubleToText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(DoubleToText(1e-7), "1e-07");
    EXPECT_EQ(DoubleToText(2.0), "2");
    EXPECT_EQ(DoubleToText(-1234567.25), "-1234567.25");
}

TEST(NumberText, FloatTextRoundTrips)
{
    // Text of six digits survives the trip through a float; a float need not survive the trip
    // through text, as 0.1134929 above becomes 0.113493.
    EXPECT_EQ(FloatToText(ToFloat("0.113493")), "0.113493");
    EXPECT_EQ(ToFloat("0.113493"), 0.113493f);
}

TEST(NumberText, LenientReader)
{
    struct Case {
        const char* text;
        double value;
    };
    // Comma and point both start the decimals, and a further point is skipped, so 1.2.3 reads as
    // 1.23. Blanks are passed over even after the sign, a doubled minus counts once, and letters
    // after the number are ignored. Text without digits is 0, which cannot be told from a written
    // zero.
    const Case cases[] = {
        {"", 0},         {"abc", 0},         {"12,5", 12.5}, {"12.5", 12.5},  {"- 3", -3},      {"-.5", -0.5},
        {"1.5e3", 1500}, {"2.5E-3", 0.0025}, {"1e+2", 100},  {"1.2.3", 1.23}, {"+7", 7},        {"--4", -4},
        {" 8 ", 8},      {"1e-7", 1e-7},     {"-2e2", -200}, {"3 m", 3},      {"123e-2", 1.23}, {"0.1", 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDouble(c.text), c.value) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(ToFloat(c.text), static_cast<float>(c.value)) << '"' << c.text << '"';
    }
    // Out of range is no error: too large gives infinity, too small gives 0.
    EXPECT_TRUE(std::isinf(ToDouble("1e400")));
    EXPECT_EQ(ToDouble("1e-400"), 0.0);
}

TEST(NumberText, FormatNumberRoundsHalfAwayFromZero)
{
    // Half a unit of the last place is added away from zero and the text is then cut: -1.25 - 0.05
    // = -1.30 gives -1.3.
    EXPECT_EQ(FormatNumber(-1.25, 1, '.', false, false), "-1.3");
    EXPECT_EQ(FormatNumber(1.25, 1, '.', false, false), "1.3");
    EXPECT_EQ(FormatNumber(0.04, 1, ',', true, false), "0,0");   // the "." of "0.09" is found
    EXPECT_EQ(FormatNumber(2.0, 2, '.', false, false), "2.00");  // 2.005 -> "2.00" cut
    // Trimming drops zeros but keeps one decimal.
    EXPECT_EQ(FormatNumber(2.0, 2, '.', false, true), "2.0");
    // 12.3456 + 0.5 = 12.8456 is cut to 12, and the point goes with the decimals.
    EXPECT_EQ(FormatNumber(12.3456, 0, '.', false, false), "12");
    EXPECT_EQ(FormatNumber(90, 1, '.', true, false), "90.0");
}

TEST(NumberText, FormatNumberOfValuesWhoseTextHasAnExponent)
{
    // Implementer's choice: such values are written in fixed form, never "5e-07.0".
    EXPECT_EQ(FormatNumber(0.0, 6, '.', true, false), "0.000000");
    // 0.0000001 + 0.0000005 = 0.0000006, which is cut after the sixth decimal.
    EXPECT_EQ(FormatNumber(1e-7, 6, '.', true, false), "0.000000");
    EXPECT_EQ(FormatNumber(2e15, 1, '.', false, false), "2000000000000000.0");
}

TEST(NumberText, FormatDecimals)
{
    struct Case {
        const char* text;
        int n;
        bool pad, trim;
        const char* result;
    };
    // This one works on text and cuts without rounding, so 1.005 gives 1.00. Padding fills up to n
    // decimals; without it a whole number still gets one zero, as 3 gives 3.0. Text with an
    // exponent comes back unchanged.
    const Case cases[] = {
        {"1.005", 2, false, false, "1.00"}, {"1.005", 2, true, false, "1.00"}, {"1.005", 2, false, true, "1.0"},
        {"3", 2, false, false, "3.0"},      {"3", 2, true, false, "3.00"},     {"1.5", 0, false, false, "1"},
        {"1.5", 0, true, true, "1"},        {"1.25", 3, true, false, "1.250"}, {"1.2", 3, false, true, "1.2"},
        {"-0.5", 1, false, false, "-0.5"},  {"1.50", 2, false, true, "1.5"},   {"1.5e-07", 2, false, false, "1.5e-07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimals(c.text, c.n, '.', c.pad, c.trim), c.result)
            << c.text << " n=" << c.n << " pad=" << c.pad << " trim=" << c.trim;
    // The input has a point in any case; only the output takes the given separator.
    EXPECT_EQ(FormatDecimals("3.14159", 2, ',', false, false), "3,14");
}

namespace {

// A global C++ locale that writes "," as decimal point and groups thousands with ".".
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

// Shared by both locale tests. The values have more than three digits before the point, so
// grouping would show, and several have decimals, so a changed point would show too.
void ExpectClassicNumbers()
{
    EXPECT_EQ(IntToText(1234567), "1234567");
    EXPECT_EQ(UIntToText(1234567u), "1234567");
    EXPECT_EQ(SizeToText(1234567ull), "1234567");
    EXPECT_EQ(FloatToText(1234.5f), "1234.5");
    EXPECT_EQ(DoubleToText(1234567.125), "1234567.125");
    EXPECT_EQ(FormatNumber(1234.5678, 2, '.', false, false), "1234.57");
    EXPECT_EQ(ToDouble("1234.5"), 1234.5);
    EXPECT_EQ(ToFloat("1234,5"), 1234.5f);
}

}  // namespace

TEST(NumberText, ClassicWhateverTheCppGlobalLocale)
{
    // The new locale owns the facet and deletes it with its last reference, so there is no delete
    // here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    {
        // A stream takes the global locale when it is constructed, so the probe must be made after
        // the change.
        std::ostringstream probe;  // the global locale really is in force
        probe << 1234.5;
        EXPECT_EQ(probe.str(), "1.234,5");
    }
    ExpectClassicNumbers();
    std::locale::global(previous);
}

TEST(NumberText, ClassicWhateverTheCLocale)
{
    // Copied, because a later setlocale may overwrite the text behind the returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::locale previousCpp;
    try {
        previousCpp = std::locale::global(std::locale("de_DE.UTF-8"));  // sets the C locale too
    } catch (const std::runtime_error&) {
        // Nothing needs restoring here: the locale's constructor threw before the global one was
        // replaced.
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    ExpectClassicNumbers();
    // Setting the C++ locale may set the C locale as well, so the saved C locale is put back last.
    std::locale::global(previousCpp);
    std::setlocale(LC_ALL, previous.c_str());
}
