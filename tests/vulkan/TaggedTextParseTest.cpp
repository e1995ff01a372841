// Tagged-text templates parsed into runs: the column list, font and colour tags, line and
// column breaks, placeholders, tabs, and the malformed tags no template should hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "vulkan/TaggedText.h"

namespace {

using TextRun = tegl::TaggedText::Run;

// The expected colour of a run, with 1 for full intensity. Values outside 0 to 1 are allowed, as
// the parser does not clamp.
struct Colour {
    float r, g, b;
};
// The tolerance is well below one step of 1/255, about 0.004, so a value off by one still fails.
void ExpectColour(const TextRun& run, Colour want)
{
    EXPECT_NEAR(run.red, want.r, 0.001f);
    EXPECT_NEAR(run.green, want.g, 0.001f);
    EXPECT_NEAR(run.blue, want.b, 0.001f);
}
// What a run holds when no tag has set a colour; the drawing side then leaves the current colour
// alone.
constexpr Colour kKeep{-1, -1, -1};

TEST(TaggedTextParse, ThePanelLineGivesALabelAPlaceholderAndTheLineEnd)
{
    // The tabs disappear. The form feed closes the label in column 0 and moves on to column 1, the
    // placeholder becomes a run of its own, and the line feed closes "%" as the run that ends the
    // line.
    const tegl::TaggedText text({90}, 12, "{n}\t\t\tReduced to:\t\t\t\t\f@%\n");
    EXPECT_EQ(text.columns, (std::vector<float>{0, 90}));
    EXPECT_EQ(text.lineHeight, 12);
    ASSERT_EQ(text.runs.size(), 3u);
    const TextRun& label = text.runs[0];
    EXPECT_EQ(label.text, "Reduced to:");
    EXPECT_EQ(label.column, 0);
    EXPECT_FALSE(label.isParameter);
    EXPECT_FALSE(label.endOfLine);
    EXPECT_TRUE(text.runs[1].isParameter);
    EXPECT_EQ(text.runs[1].column, 1);
    EXPECT_EQ(text.runs[1].text, "");
    EXPECT_EQ(text.runs[2].text, "%");
    EXPECT_EQ(text.runs[2].column, 1);
    EXPECT_TRUE(text.runs[2].endOfLine);
    for (const TextRun& run : text.runs) {
        EXPECT_EQ(run.face, 0);
        ExpectColour(run, kKeep);
    }
}

TEST(TaggedTextParse, TheColumnListAlwaysStartsAtZero)
{
    EXPECT_EQ(tegl::TaggedText({}, 9, "").columns, (std::vector<float>{0}));
    EXPECT_EQ(tegl::TaggedText({90}, 9, "").columns, (std::vector<float>{0, 90}));
    // A leading 0 in the list is not doubled, so column numbers mean the same whether the caller
    // gives it or not.
    EXPECT_EQ(tegl::TaggedText({0, 90}, 9, "").columns, (std::vector<float>{0, 90}));
    EXPECT_TRUE(tegl::TaggedText({}, 9, "").runs.empty());
}

TEST(TaggedTextParse, FontTagsSelectTheNineFacesFromTheSmallStartFace)
{
    EXPECT_EQ(tegl::TaggedText({}, 9, "x\n").runs.at(0).face, 3) << "the small regular face to start with";
    const std::pair<const char*, int> tags[] = {{"n", 0},  {"nb", 1}, {"ni", 2}, {"s", 3}, {"sb", 4},
                                                {"si", 5}, {"b", 6},  {"bb", 7}, {"bi", 8}};
    for (const auto& [tag, face] : tags) {
        // Starting from face 7 keeps the {s} case honest: its face 3 is also the starting face, so
        // a tag that did nothing would otherwise pass.
        const tegl::TaggedText text({}, 9, std::string("{bb}a{") + tag + "}x\n");
        ASSERT_EQ(text.runs.size(), 2u) << tag;
        EXPECT_EQ(text.runs[0].face, 7) << "the text before the tag keeps the face before it";
        EXPECT_EQ(text.runs[1].face, face) << tag;
    }
    // The form feed right after the line break has no text to close, so "b" is the second run.
    EXPECT_EQ(tegl::TaggedText({5}, 9, "{bb}a\n\fb\n").runs.at(1).face, 7) << "across lines and columns";
}

TEST(TaggedTextParse, ColourTagsByNameAndByThreeIntegers)
{
    struct Case {
        const char* tag;
        Colour colour;
    };
    // Each part is divided by 255 after the split at commas, so 510 gives 2 and -255 gives -1.
    // Empty parts are dropped before counting, and exactly three have to remain for the colour to
    // change.
    const Case cases[] = {
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},
        {"255,0,255", {1, 0, 1}},
        {" 128 , 0 ,\t0 ", {128 / 255.0f, 0, 0}},
        {"255,,0,0", {1, 0, 0}},                              // the empty part is dropped
        {"510,-255,x", {2, -1, 0}},                           // not clamped; no digits read as 0
        {"12px,3,4", {12 / 255.0f, 3 / 255.0f, 4 / 255.0f}},  // reading stops at a non-digit
        {"Red", kKeep},                                       // names are case-sensitive
        {"255,0", kKeep},                                     // two numbers change nothing
        {"1,2,3,4", kKeep},
        {"", kKeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const tegl::TaggedText text({}, 9, std::string("{") + c.tag + "}x\n");
        // A tag at the very start has no text to close, so no empty run comes before "x".
        ASSERT_EQ(text.runs.size(), 1u);
        ExpectColour(text.runs[0], c.colour);
    }
    // Twenty digits exceed even a 64-bit integer. The exact result is left open, but it has to be
    // finite and still above full intensity.
    const float longDigits = tegl::TaggedText({}, 9, "{99999999999999999999,0,0}x\n").runs.at(0).red;
    EXPECT_TRUE(std::isfinite(longDigits) && longDigits > 1) << "a digit run too long for an integer";
}

TEST(TaggedTextParse, TheColourHoldsForTextPlaceholderAndTheEmptyLineEnd)
{
    // The placeholder closes "abc", which leaves nothing for the line feed to close; it still
    // makes an empty run, and that run carries the colour too.
    const tegl::TaggedText text({}, 9, "{red}abc@\n");
    ASSERT_EQ(text.runs.size(), 3u);
    EXPECT_EQ(text.runs[0].text, "abc");
    EXPECT_TRUE(text.runs[1].isParameter);
    EXPECT_EQ(text.runs[2].text, "");
    EXPECT_TRUE(text.runs[2].endOfLine);
    for (const TextRun& run : text.runs) ExpectColour(run, {1, 0, 0});
}

TEST(TaggedTextParse, LineFeedsAlwaysMakeARunFormFeedsOnlyForText)
{
    const tegl::TaggedText lines({}, 9, "a\n\nb\n");
    ASSERT_EQ(lines.runs.size(), 3u);
    EXPECT_EQ(lines.runs[1].text, "");
    EXPECT_TRUE(lines.runs[1].endOfLine) << "an empty line still moves the baseline";

    // The first form feed closes "a", and the second finds no text and makes no run, but both
    // advance the column, from 0 to 2.
    const tegl::TaggedText columns({10, 20}, 9, "a\f\fb\n");
    ASSERT_EQ(columns.runs.size(), 2u);
    EXPECT_EQ(columns.runs[0].column, 0);
    EXPECT_EQ(columns.runs[1].text, "b");
    EXPECT_EQ(columns.runs[1].column, 2) << "two form feeds advance twice";

    const tegl::TaggedText next({10}, 9, "a\fb\nc\n");
    EXPECT_EQ(next.runs.at(2).column, 0) << "a line feed returns to the first column";
}

TEST(TaggedTextParse, TabsVanishAndTextAfterTheLastBreakIsNotShown)
{
    // Text becomes a run when something closes it, and nothing follows "tail". A template
    // therefore has to finish its last line with a line feed.
    const tegl::TaggedText text({}, 9, "a\tb\ntail");
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0].text, "ab");
    EXPECT_TRUE(tegl::TaggedText({}, 9, "no break at all").runs.empty());
}

TEST(TaggedTextParse, PlaceholdersAreRunsOfTheirOwn)
{
    // Two placeholders side by side get no empty run between them. The fifth run is the empty one
    // made by the line feed.
    const tegl::TaggedText text({}, 9, "@@x@\n");
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_TRUE(text.runs[0].isParameter);
    EXPECT_TRUE(text.runs[1].isParameter);
    EXPECT_EQ(text.runs[2].text, "x");
    EXPECT_TRUE(text.runs[3].isParameter);
    EXPECT_TRUE(text.runs[4].endOfLine);
}

TEST(TaggedTextParse, UnpairedBracesStayPlainText)
{
    // The open brace closes "a" before the parser finds that no closing brace follows, so the text
    // is split in two. A lone closing brace splits nothing.
    const tegl::TaggedText unclosed({}, 9, "a{b\n");
    ASSERT_EQ(unclosed.runs.size(), 2u);
    EXPECT_EQ(unclosed.runs[0].text, "a");
    EXPECT_EQ(unclosed.runs[1].text, "{b") << "shown once, brace included";
    const tegl::TaggedText stray({}, 9, "a}b\n");
    ASSERT_EQ(stray.runs.size(), 1u);
    EXPECT_EQ(stray.runs[0].text, "a}b");
}

TEST(TaggedTextParse, PushRunAppendsAtTheEnd)
{
    // The parsed run is there first, so the test shows that the pushed one goes behind it. PushRun
    // takes the run as it is, without reading tags or needing a line break.
    tegl::TaggedText text({}, 9, "a\n");
    TextRun run;
    run.text = "b";
    text.PushRun(run);
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.runs[1].text, "b");
}

}  // namespace
