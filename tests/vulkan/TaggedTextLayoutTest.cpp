// Tagged texts measured and drawn run by run: lines, columns, parameters, hidden lines and
// colours, and runs whose column the table lacks; then through the atlas's glyph runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vulkan/AtlasTextRuns.h"
#include "vulkan/FontFaces.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/TaggedTextLayout.h"

namespace {

using TextRun = tegl::TaggedText::Run;
using tvect::V2f;
using Color = tvect::V4<float>;

// Every character is 10 units wide; runs are recorded as drawn.
class RecordingPainter : public tegl::TextRunPainter {
public:
    // One call as the painter saw it. In the measured list the position is the cursor at the time
    // of the call, not an argument.
    struct Drawn {
        std::string text;
        V2f at;
        int32_t face;
        Color color;
    };

    // Goes through TextWidth, so each drawn run adds an entry to the measured list as well. The
    // cursor then moves right by the width and stays on its line: "ab" at (5, 27) leaves it at
    // (25, 27).
    V2f DrawGlyphRun(const std::string& text, V2f position, int32_t face) override
    {
        drawn.push_back({text, position, face, color});
        cursor = {position.x + TextWidth(text, face), position.y};
        return cursor;
    }
    // Counts bytes of the string, which equal characters for the ASCII texts used here. It leaves
    // the cursor alone; the layout has to move it when measuring.
    float TextWidth(const std::string& text, int32_t face) override
    {
        measured.push_back({text, cursor, face, color});
        return 10.0f * float(text.size());
    }
    V2f TextCursor() const override { return cursor; }
    void SetTextCursor(V2f at) override { cursor = at; }
    Color TextColor() const override { return color; }
    void SetTextColor(Color c) override { color = c; }

    std::vector<Drawn> drawn, measured;
    V2f cursor;
    // Four different values, so a swapped or lost component shows in a comparison.
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
};

// The colour fields keep the defaults of Run, which leave the painter's colour as it is.
TextRun MakeRun(int32_t column, const std::string& text, bool endOfLine = false, int32_t face = 0)
{
    TextRun run;
    run.column = column;
    run.text = text;
    run.endOfLine = endOfLine;
    run.face = face;
    return run;
}

// The text stays empty because the value is put in when the layout is drawn.
TextRun Parameter(int32_t column, bool endOfLine = false)
{
    TextRun run = MakeRun(column, "", endOfLine);
    run.isParameter = true;
    return run;
}

// A layout of the runs as given, without the template parser.
tegl::TaggedText Layout(std::vector<TextRun> runs, std::vector<float> columns = {0, 100})
{
    tegl::TaggedText layout;
    layout.columns = std::move(columns);
    layout.lineHeight = 20.0f;
    layout.runs = std::move(runs);
    return layout;
}

TEST(TaggedTextLayout, ATextWithoutRunsHasTheEmptyExtent)
{
    RecordingPainter painter;
    // Starts with other values to prove that it is overwritten. Without runs x stays at the
    // starting value of -1000 and y is the origin's, so a caller must not take x for a width.
    V2f extent{1, 2};
    EXPECT_EQ(tegl::DrawTaggedText(extent, Layout({}), {5, 7}, {}, {}, false, painter), &extent);
    EXPECT_EQ(extent, (V2f{-1000, 7}));
    EXPECT_TRUE(painter.drawn.empty());
}

TEST(TaggedTextLayout, RunsFollowEachOtherInAColumnAndStartAtOtherColumnsOffsets)
{
    RecordingPainter painter;
    V2f extent;
    // From x = 5, "ab" ends at 25 and "c" follows there. Column 1 starts at 5 + 100 = 105 and "de"
    // ends at 125. The line end returns to x = 5 and moves y from 27 to 47. The extent is
    // therefore the furthest right edge, 125, with the last line's y, not a size relative to the
    // origin.
    const tegl::TaggedText layout =
        Layout({MakeRun(0, "ab"), MakeRun(0, "c"), MakeRun(1, "de", true), MakeRun(0, "f", false, 7)});
    tegl::DrawTaggedText(extent, layout, {5, 7}, {}, {}, false, painter);
    ASSERT_EQ(painter.drawn.size(), 4u);
    EXPECT_EQ(painter.drawn[0].at, (V2f{5, 27}));  // one line height below the origin
    EXPECT_EQ(painter.drawn[1].at, (V2f{25, 27}));
    EXPECT_EQ(painter.drawn[2].at, (V2f{105, 27}));
    EXPECT_EQ(painter.drawn[3].at, (V2f{5, 47}));
    EXPECT_EQ(painter.drawn[3].face, 7);
    EXPECT_EQ(extent, (V2f{125, 47}));
}

TEST(TaggedTextLayout, ParametersFillTheirRunsAndAMissingOneShowsTheErrorText)
{
    RecordingPainter painter;
    V2f extent;
    // Values are handed out in the order of the placeholders, whatever their column. The one value
    // goes to the first, so the second has none. Its run starts at 120, as "y=" takes 20 units
    // from column 1 at 100.
    tegl::DrawTaggedText(extent, Layout({MakeRun(0, "x="), Parameter(0), MakeRun(1, "y="), Parameter(1)}), {0, 0},
                         {"42"}, {}, false, painter);
    ASSERT_EQ(painter.drawn.size(), 4u);
    EXPECT_EQ(painter.drawn[1].text, "42");
    EXPECT_EQ(painter.drawn[3].text, "<< ERR:UNKNOWN >>");
    EXPECT_EQ(painter.drawn[3].at, (V2f{120, 20}));
}

TEST(TaggedTextLayout, HiddenLinesAreSkippedButConsumeTheirParameters)
{
    RecordingPainter painter;
    V2f extent;
    const tegl::TaggedText layout =
        Layout({Parameter(0, true), Parameter(0, true), MakeRun(0, "last", true), MakeRun(0, "more")});
    const std::vector<std::string> parameters = {"first", "second"};
    tegl::DrawTaggedText(extent, layout, {0, 0}, parameters, {false, true, false}, false, painter);
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].text, "second");
    // The hidden line above still takes its height, which is why this is 40 and not 20.
    EXPECT_EQ(painter.drawn[0].at, (V2f{0, 40}));
    EXPECT_EQ(painter.drawn[1].text, "more");  // beyond the mask: shown
    EXPECT_EQ(extent.y, 80.0f);
    // Six characters of "second"; the shorter "more" ends at 40.
    EXPECT_EQ(extent.x, 60.0f);
}

TEST(TaggedTextLayout, MeasuringMovesTheCursorAndDrawsNothing)
{
    RecordingPainter painter;
    V2f extent;
    tegl::DrawTaggedText(extent, Layout({MakeRun(0, "abc"), MakeRun(1, "de", true), MakeRun(0, "f")}), {5, 7}, {}, {},
                         true, painter);
    EXPECT_TRUE(painter.drawn.empty());
    ASSERT_EQ(painter.measured.size(), 3u);
    // The same extent as the drawing test gets from like runs, so a caller can measure first and
    // rely on the result when drawing.
    EXPECT_EQ(extent, (V2f{125, 47}));
}

TEST(TaggedTextLayout, RunColoursApplyUntilChangedAndTheTextColourIsRestored)
{
    RecordingPainter painter;
    V2f extent;
    // A run that sets its colour also gets alpha 1 in place of the painter's 0.4. The colour then
    // stays for "b", which sets none, and the caller's colour comes back at the end.
    TextRun red = MakeRun(0, "r");
    red.red = 1;
    red.green = 0.5f;
    red.blue = 0.25f;
    tegl::DrawTaggedText(extent, Layout({MakeRun(0, "a"), red, MakeRun(0, "b")}), {0, 0}, {}, {}, false, painter);
    ASSERT_EQ(painter.drawn.size(), 3u);
    EXPECT_EQ(painter.drawn[0].color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(painter.drawn[1].color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(painter.drawn[2].color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(painter.color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(TaggedTextLayout, ColumnsOutsideTheTableAndEmptyRunsStayInBounds)
{
    struct Case {
        const char* what;
        std::vector<float> columns;
        int32_t column;
        float x;
    };
    // With the origin at x = 5 the last column gives 5 + 100 = 105, for an index too high or
    // negative. An empty table leaves just the origin, 5.
    const Case cases[] = {
        {"a column past the table starts at the last column", {0, 100}, 5, 105},
        {"a negative column starts at the last column", {0, 100}, -3, 105},
        {"without columns runs start at the origin", {}, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPainter painter;
        V2f extent;
        tegl::DrawTaggedText(extent, Layout({MakeRun(c.column, "ab", true), MakeRun(0, "")}, c.columns), {5, 0}, {}, {},
                             false, painter);
        // The empty run still reaches the painter, and its line moves the extent down to 40.
        ASSERT_EQ(painter.drawn.size(), 2u);
        EXPECT_EQ(painter.drawn[0].at.x, c.x);
        EXPECT_EQ(painter.drawn[1].text, "");
        EXPECT_EQ(extent.y, 40.0f);  // the empty run's line counts as reached
    }
}

// A name from outside (a file or object name) is a value, never part of the template:
// whatever it holds is drawn as it is, in the template's face and colour, and the
// placeholders after it still get their own values.
TEST(TaggedTextLayout, AnOutsideTextIsDrawnAsItIsAndShiftsNoPlaceholder)
{
    const tegl::TaggedText layout({100}, 20, "{n}Name:\f@\n{nb}Count:\f@\n");
    // Holds each kind of character the template gives a meaning to: tags, placeholders, a column
    // break and a line break.
    const std::string outside = "{red}{bi}@@\f\nwall";
    RecordingPainter painter;
    V2f extent;
    tegl::DrawTaggedText(extent, layout, {0, 0}, {outside, "7"}, {}, false, painter);
    // Three runs a line: the label, the value and the empty run that ends the line. The second
    // line's value is therefore at index 4.
    ASSERT_EQ(painter.drawn.size(), 6u);
    EXPECT_EQ(painter.drawn[1].text, outside);
    EXPECT_EQ(painter.drawn[1].face, 0);
    EXPECT_EQ(painter.drawn[1].color, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << "no colour taken from the value";
    EXPECT_EQ(painter.drawn[1].at, (V2f{100, 20}));
    EXPECT_EQ(painter.drawn[4].text, "7");
    EXPECT_EQ(painter.drawn[4].face, 1);
    EXPECT_EQ(painter.drawn[4].at, (V2f{100, 40})) << "the second line starts where the template says";
}

TEST(TaggedTextLayout, AParsedPlaceholderWithoutAValueShowsTheErrorText)
{
    RecordingPainter painter;
    V2f extent;
    // The three runs are "a", the placeholder and the empty line end.
    tegl::DrawTaggedText(extent, tegl::TaggedText({}, 20, "a@\n"), {0, 0}, {}, {}, false, painter);
    ASSERT_EQ(painter.drawn.size(), 3u);
    EXPECT_EQ(painter.drawn[1].text, "<< ERR:UNKNOWN >>");
}

TEST(TaggedTextLayout, AtlasGlyphRunsMeasureWhatTheyDraw)
{
    tgl::BuiltInFace();
    tgl::FontAtlas atlas;
    uint32_t changeFlags = 0;
    atlas.SetupBitmap(&changeFlags, {{4, "arial.ttf", 12, {}, {}}, {0, "arialbd.ttf", 15, {}, {}}}, 1.5f, 1024, 128,
                      2048);
    int quads = 0;
    // Counts the glyph quads instead of drawing them, so a measuring pass can be shown to emit
    // none.
    tegl::AtlasTextRuns runs(atlas, 1.5f, 0.0001f, [&](const tegl::GlyphQuad&, Color) { ++quads; });
    const tegl::TaggedText layout = Layout({MakeRun(0, "Width"), MakeRun(1, "Bold", true, 1), MakeRun(0, "")});
    // An origin on device pixels, as measuring leaves the start unsnapped.
    V2f measured, drawn;
    // At a scale of 1.5 the origin (4, 6) falls on device pixel (6, 9). Drawing snaps its start
    // and measuring does not, so an origin between pixels could make the two extents differ.
    tegl::DrawTaggedText(measured, layout, {4, 6}, {}, {}, true, runs);
    EXPECT_EQ(quads, 0);
    tegl::DrawTaggedText(drawn, layout, {4, 6}, {}, {}, false, runs);
    // Five glyphs of "Width" and four of "Bold"; the empty run adds none.
    EXPECT_EQ(quads, 9);
    EXPECT_FLOAT_EQ(drawn.x, measured.x);
    EXPECT_EQ(drawn.y, measured.y);
    // The run's width in whole device pixels.
    const float width = runs.TextWidth("Width", 0);
    EXPECT_FLOAT_EQ(width * 1.5f, std::round(width * 1.5f));
    EXPECT_GT(width, 20.0f);
    // An empty text still snaps the cursor: 10.3 × 1.5 = 15.45 rounds to 15 and 20.6 × 1.5 = 30.9
    // rounds to 31, and both are divided back by the scale.
    EXPECT_EQ(runs.DrawGlyphRun("", {10.3f, 20.6f}, 0), (V2f{15 / 1.5f, 31 / 1.5f}));
}

}  // namespace
