// What the icon reader takes from an SVG file before it draws: presentation properties,
// class rules, attribute numbers, path outlines and point lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "view/SvgIcon.h"

namespace {

using SvgIcon::Style;
using tvect::V2f;

// Every case in the property table starts from a default Style, so its expectations lean on these
// values. The miter limit begins at 2, whereas the SVG standard's initial value is 4.
TEST(SvgIconStyle, TheDefaultsFillBlackWithoutAStroke)
{
    const Style style;
    EXPECT_TRUE(style.hasFill);
    EXPECT_FALSE(style.hasStroke);
    EXPECT_EQ(style.fillRgb, (tvect::V3f{0, 0, 0}));
    EXPECT_EQ(style.strokeWidth, 1);
    EXPECT_EQ(style.miterLimit, 2);
    EXPECT_EQ(style.lineCap, 0);
    EXPECT_EQ(style.lineJoin, 0);
    EXPECT_TRUE(style.dashArray.empty());
}

TEST(SvgIconStyle, PropertiesAndTheirForms)
{
    struct Case {
        const char* name;
        const char* value;
        // A predicate instead of a whole expected Style, so a row can name just the fields that
        // matter to it, including ones that must stay untouched, such as the stroke width after
        // "font-size".
        std::function<bool(const Style&)> holds;
    };
    // Keywords match by exact case: "round" gives cap 2, while "Round" ends at 0 just like the
    // unknown join "arcs". "opacity" sets both the fill's and the stroke's opacity; the two
    // specific properties leave each other at 1.
    const Case cases[] = {
        {"fill", "none", [](const Style& s) { return !s.hasFill; }},
        {"fill", "#FF8000",
         [](const Style& s) {
             // Each pair of hex digits is a byte divided by 255 and compared exactly: FF, 80 and
             // 00 give 1, 128/255 and 0. Capital digits read the same as small ones.
             return s.hasFill && s.fillRgb == tvect::V3f{1, 128 / 255.0f, 0};
         }},
        {"fill", "#ff80zz",
         [](const Style& s) {
             // A pair that is not hexadecimal counts as 0, and the pairs before it are kept; the
             // colour is not rejected as a whole.
             return s.fillRgb == tvect::V3f{1, 128 / 255.0f, 0};
         }},
        {"fill", "#f",
         [](const Style& s) {
             // The lone digit is the high half of its byte, 15 * 16 = 240, and the absent green
             // and blue pairs are 0.
             return s.fillRgb == tvect::V3f{240 / 255.0f, 0, 0};
         }},  // short: "f0"
        {"stroke", "#0000ff",
         [](const Style& s) {
             // Naming a colour also switches the stroke on, which a default style has off.
             return s.hasStroke && s.strokeRgb == tvect::V3f{0, 0, 1};
         }},
        {"stroke-width", "2.5px", [](const Style& s) { return s.strokeWidth == 2.5f; }},
        {"stroke-width", "1e30", [](const Style& s) { return s.strokeWidth == SvgIcon::kMaxNumber; }},
        {"stroke-miterlimit", "4", [](const Style& s) { return s.miterLimit == 4; }},
        {"stroke-linejoin", "bevel", [](const Style& s) { return s.lineJoin == 1; }},
        {"stroke-linejoin", "round", [](const Style& s) { return s.lineJoin == 2; }},
        {"stroke-linejoin", "arcs", [](const Style& s) { return s.lineJoin == 0; }},
        {"stroke-linecap", "square", [](const Style& s) { return s.lineCap == 1; }},
        {"stroke-linecap", "round", [](const Style& s) { return s.lineCap == 2; }},
        {"stroke-linecap", "Round", [](const Style& s) { return s.lineCap == 0; }},
        {"opacity", "0.5", [](const Style& s) { return s.fillOpacity == 0.5f && s.strokeOpacity == 0.5f; }},
        {"fill-opacity", "0.25", [](const Style& s) { return s.fillOpacity == 0.25f && s.strokeOpacity == 1; }},
        {"stroke-opacity", "0", [](const Style& s) { return s.strokeOpacity == 0 && s.fillOpacity == 1; }},
        {"stroke-dasharray", " 2, ,3 ",
         [](const Style& s) {
             // The blank entry between the commas adds no dash, so two lengths come out rather
             // than three with a zero in the middle.
             return s.dashArray == std::vector<float>{2, 3};
         }},
        {"fill", "", [](const Style& s) { return s.hasFill && s.fillRgb == tvect::V3f{}; }},  // empty: nothing
        {"", "#ffffff", [](const Style& s) { return s.fillRgb == tvect::V3f{}; }},
        {"font-size", "12", [](const Style& s) { return s.strokeWidth == 1; }},
    };
    for (const Case& c : cases) {
        // A fresh style for each row keeps one property's effect from satisfying or spoiling the
        // next row.
        Style style;
        SvgIcon::ApplyProperty(style, c.name, c.value);
        EXPECT_TRUE(c.holds(style)) << c.name << ": \"" << c.value << '"';
    }
    Style dashed;
    // A caller that wants a new pattern in place of the old one has to clear dashArray itself.
    SvgIcon::ApplyProperty(dashed, "stroke-dasharray", "1");
    SvgIcon::ApplyProperty(dashed, "stroke-dasharray", "4");
    EXPECT_EQ(dashed.dashArray, (std::vector<float>{1, 4})) << "appended to what the style holds";
}

TEST(SvgIconStyle, NumbersAreClampedAndWhatIsNoNumberIsZero)
{
    EXPECT_EQ(SvgIcon::ReadNumber("1.5"), 1.5f);
    EXPECT_EQ(SvgIcon::ReadNumber("\t-2\n"), -2.0f);
    EXPECT_EQ(SvgIcon::ReadNumber("1e30"), SvgIcon::kMaxNumber);
    EXPECT_EQ(SvgIcon::ReadNumber("-1e30"), -SvgIcon::kMaxNumber);
    // Far beyond what even a double can hold, yet it ends at the limit like any other large value
    // and not at zero or infinity.
    EXPECT_EQ(SvgIcon::ReadNumber(std::string(400, '9')), SvgIcon::kMaxNumber);
    // The value is just under 1, so a fraction this long is lost entirely, not rounded.
    EXPECT_EQ(SvgIcon::ReadNumber("0." + std::string(400, '9')), 0.0f) << "too many digits to read";
    // Failure has no signal of its own: a caller cannot tell "none" or an empty string from a real
    // 0.
    EXPECT_EQ(SvgIcon::ReadNumber("none"), 0.0f);
    EXPECT_EQ(SvgIcon::ReadNumber(""), 0.0f);
}

TEST(SvgIconStyle, ClassRulesStandOneALine)
{
    const SvgIcon::ClassTable classes = SvgIcon::ReadClassTable(
        "\n  .a{fill:none;stroke:#ff0000;stroke-width:3}\r\n"
        ".b{fill:#00ff00}\n"
        "no brace here\n"
        ".open{fill:#0000ff\n"
        ".c{stroke-width}\n"
        ".d{ fill:none}\n"
        "x{}\n");
    // The five are a, b, open, c and d. The blank first line, the line without a brace and "x{}"
    // add nothing.
    ASSERT_EQ(classes.size(), 5u);
    EXPECT_FALSE(classes.at("a").hasFill);
    EXPECT_TRUE(classes.at("a").hasStroke);
    EXPECT_EQ(classes.at("a").strokeRgb, (tvect::V3f{1, 0, 0}));
    EXPECT_EQ(classes.at("a").strokeWidth, 3);
    EXPECT_EQ(classes.at("b").fillRgb, (tvect::V3f{0, 1, 0}));
    EXPECT_TRUE(classes.at("open").hasFill) << "a rule without its brace is the default style";
    // Blue here would mean the unclosed rule had been read. Its missing brace does not swallow the
    // next line either, since c still gets an entry.
    EXPECT_EQ(classes.at("open").fillRgb, (tvect::V3f{}));
    EXPECT_EQ(classes.at("c").strokeWidth, 1) << "a declaration without a value is left out";
    EXPECT_TRUE(classes.at("d").hasFill) << "names are not trimmed: \" fill\" is no property";
    EXPECT_EQ(classes.count("x"), 0u) << "an empty name defines nothing";
}

TEST(SvgIconStyle, CharactersAreRemoved)
{
    // Nothing is put in place of a removed character, so its neighbours join; only the space
    // survives as a separator.
    EXPECT_EQ(SvgIcon::RemoveTabsAndBreaks("a\tb\nc\rd e"), "abcd e");
    EXPECT_EQ(SvgIcon::RemoveChars("a-b-c", "-"), "abc");
}

TEST(SvgIconPath, OutlinesOfThePathData)
{
    struct Case {
        const char* data;
        std::vector<V2f> points;
        // Closing is kept as a flag: Z adds no copy of the first point to the list.
        bool closed;
    };
    // Lower-case commands add to the current point: in "M1,1H5V7h-2v-3" the pen goes from (5, 7)
    // to x = 5 - 2 = 3, then to y = 7 - 3 = 4. A minus sign also separates numbers, so
    // "M10-20l5-5" ends at (15, -25). A command short of numbers adds no point, and the points
    // before it stay.
    const Case cases[] = {
        {"M0,0L10,0L10,10Z", {{0, 0}, {10, 0}, {10, 10}}, true},
        {"M0,0L10,0M20,0L30,0", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false},  // one polyline
        {"M10-20l5-5", {{10, -20}, {15, -25}}, false},
        {"M5,5", {{5, 5}}, false},
        {"", {}, false},
        {"M 1 , 2\n L\t3,4 z", {{1, 2}, {3, 4}}, true},
        {"M1,1H5V7h-2v-3", {{1, 1}, {5, 1}, {5, 7}, {3, 7}, {3, 4}}, false},
        {"M0,0Q5,5,10,0q1,1,2,0", {{0, 0}, {10, 0}, {12, 0}}, false},  // drawn straight
        {"M0,0T4,4t1,1", {{0, 0}, {4, 4}, {5, 5}}, false},
        {"M0,0L5", {{0, 0}}, false},                           // too few numbers
        {"M0,0A5,5,0,0,1,10,0L1,1", {{0, 0}, {1, 1}}, false},  // no arcs
        {"3,4M1,1", {{1, 1}}, false},                          // numbers before the first command
        {"M1,1,7,7", {{1, 1}}, false},                         // further numbers are ignored
        {"M0,0L99999999,-99999999", {{0, 0}, {SvgIcon::kMaxNumber, -SvgIcon::kMaxNumber}}, false},
        {"M0,0L1e3,5", {{0, 0}}, false},  // the exponent's letter is a command: "L1" lacks a number
    };
    for (const Case& c : cases) {
        const SvgIcon::Outline outline = SvgIcon::PathOutline(c.data, 0.16f);
        EXPECT_EQ(outline.points, c.points) << c.data;
        EXPECT_EQ(outline.closed, c.closed) << c.data;
    }
}

TEST(SvgIconPath, CubicCurvesAreFlattenedAndSmoothOnesMirrorTheirControlPoint)
{
    // Both control points lie at y = 10 and both ends at y = 0, so the curve peaks halfway at 0.75
    // * 10 = 7.5. That is the bound checked below, with a little room for rounding.
    const SvgIcon::Outline curve = SvgIcon::PathOutline("M0,0C0,10,10,10,10,0", 0.16f);
    // More points than the two ends and two control points together, so the curve really was
    // subdivided.
    ASSERT_GT(curve.points.size(), 4u);
    EXPECT_EQ(curve.points.back(), (V2f{10, 0}));
    for (const V2f& p : curve.points) EXPECT_LE(p.y, 7.5f + 1e-4f) << "within the control polygon's reach";

    // The smooth curve's first control point mirrors (10, 10) through (10, 0): (10, -10).
    const SvgIcon::Outline smooth = SvgIcon::PathOutline("M0,0C0,10,10,10,10,0s10,-10,10,0", 0.16f);
    // The relative numbers count from (10, 0), so the second curve ends at (20, 0), exactly and
    // without drift from the flattening.
    EXPECT_EQ(smooth.points.back(), (V2f{20, 0}));
    float lowest = 0;
    for (const V2f& p : smooth.points) lowest = std::min(lowest, p.y);
    // With the mirrored control point the curve dips to -7.5. Had the current point (10, 0) served
    // as first control point instead, it would reach only about -4.4, so -5 tells the two apart.
    EXPECT_LT(lowest, -5) << "the second curve bends the other way";

    const SvgIcon::Outline relative = SvgIcon::PathOutline("M5,5c0,10,10,10,10,0", 0.16f);
    // All three pairs are relative to the curve's start at (5, 5), not to one another: 5 + 10 and
    // 5 + 0.
    EXPECT_EQ(relative.points.back(), (V2f{15, 5}));
}

TEST(SvgIconPath, AnOutlineHoldsABoundedNumberOfPoints)
{
    std::string data = "M0,0";
    // Loops that return to their start keep the coordinates small however many follow, so only the
    // number of points is put to the test.
    for (int i = 0; i < 5000; ++i) data += "c5,5,-5,5,0,0";  // every curve ends where it starts
    EXPECT_LE(SvgIcon::PathOutline(data, 0.16f).points.size(), SvgIcon::kMaxOutlinePoints);
}

TEST(SvgIconPoints, PairsSeparatedBySpaces)
{
    // A double space makes no empty pair. The line feed has a space after it, which does the
    // separating.
    EXPECT_EQ(SvgIcon::ReadPoints("0,0 10,0  10,10\n 5,2"), (std::vector<V2f>{{0, 0}, {10, 0}, {10, 10}, {5, 2}}));
    EXPECT_EQ(SvgIcon::ReadPoints("1\t0,2"), (std::vector<V2f>{{10, 2}})) << "tabs are removed, not spaces";
    // Each piece between spaces must hold its own comma; lone numbers are not paired with their
    // neighbours.
    EXPECT_EQ(SvgIcon::ReadPoints("1 2 3,4 5"), (std::vector<V2f>{{3, 4}})) << "bare numbers are left out";
    EXPECT_TRUE(SvgIcon::ReadPoints("").empty());
}

}  // namespace
