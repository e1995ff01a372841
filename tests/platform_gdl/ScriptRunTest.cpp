// Small scripts and what they compute and draw: expressions with GDL's precedence, IF
// blocks, the transformation stack, bodies with their material, groups, 2D polygons with
// hotspots and the extension's channel.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform_gdl/GdlRunFixture.h"

namespace {

using host::GdlRecording;
using tsltest::Number;
using tsltest::RunScript;
using tsltest::ScriptRun;

// Runs short scripts and compares the variables, the recorded drawing and the extension calls with
// values worked out by hand. The tests share one pattern: a fresh ScriptRun, optional answers and
// parameters, RunScript, a check for no error, then the results. The error check comes first
// because a failed run leaves the variables empty and the drawing perhaps half done. Coordinates
// are mostly compared exactly, as the inputs are chosen to give exact doubles.
struct ExpressionCase {
    const char* expression;
    double value;
};

TEST(GdlExpressions, OperatorsFollowGdlPrecedence)
{
    // Powers bind tighter than the leading minus and group from the right: -2 ^ 2 is -(2 ^ 2) =
    // -4, and 2 ^ 3 ^ 2 is 2 ^ 9 = 512. Minus and division group from the left, so 10 - 4 - 3 is
    // 3. MOD goes before plus, 7 MOD 3 + 1 being 1 + 1, and its result takes the sign of the left
    // side. Comparisons and logic give 1 or 0.
    const ExpressionCase cases[] = {
        {"1 + 2 * 3 ^ 2", 19},
        {"(1 + 2) * 3", 9},
        {"-2 ^ 2", -4},
        {"2 ^ 3 ^ 2", 512},
        {"10 - 4 - 3", 3},
        {"8 / 4 / 2", 1},
        {"7 MOD 3 + 1", 2},
        {"-7 mod 3", -1},
        {"1 + 2 = 3", 1},
        {"1 < 2 AND 3 > 4 OR 1", 1},
        {"0 OR 1 AND 0", 0},
        {"NOT 0 AND 1", 1},
        {"NOT (1 = 1)", 0},
        {"2 <> 2", 0},
        {"2 <= 2", 1},
        {"3 >= 4", 0},
        {".5 + 6.12323399573677e-17 * 0", 0.5},
        {"\"ab\" + 'cd' = \"abcd\"", 1},
        {"p * 2 + P", 9},  // names read without regard to case
    };
    for (const ExpressionCase& c : cases) {
        ScriptRun run;
        RunScript(run, std::string("x = ") + c.expression + "\n", {{"p", 3.0}});
        ASSERT_FALSE(run.error) << c.expression << ": " << run.error->Text();
        // If x were never set, Number would answer -12345, which no case expects.
        EXPECT_DOUBLE_EQ(Number(run.variables, "x"), c.value) << c.expression;
    }
}

TEST(GdlExpressions, CommentsContinuationsAndLineEnds)
{
    ScriptRun run;
    // One PRINT spans two lines because its first ends in a comma, even with a comment after it.
    // An exclamation mark or the other kind of quote inside a text is plain text. The line ends
    // are CR LF, and the values are printed with one space between them.
    RunScript(run,
              "! a comment line\r\nPRINT 'say \"hi\"', \"a!b\", ! continued after the comma\r\n  1.5 ! end\r\n\r\n");
    ASSERT_FALSE(run.error) << run.error->Text();
    ASSERT_EQ(run.output.printed.size(), 1u);
    EXPECT_EQ(run.output.printed[0], "say \"hi\" a!b 1.5");
}

struct ConditionCase {
    double a, b, expected;
};

TEST(GdlConditions, NestedBlocksTakeTheirBranch)
{
    // Keywords are mixed in case on purpose, and b is used as a condition by itself, with 0 as
    // false. An inner ELSE or ENDIF must belong to the nearest open IF, or the outer branch would
    // end too early.
    const char* script =
        "IF a > 1 THEN\n"
        " if b then\n"
        "  r = 1\n"
        " else\n"
        "  r = 2\n"
        " endif\n"
        "ELSE\n"
        " r = 3\n"
        " IF b THEN\n"
        "  r = r + 10\n"
        " ENDIF\n"
        "ENDIF\n";
    // The four pairs reach both outer branches with b off and on. With a = 0 and b = 1 the outer
    // ELSE sets r to 3, and the inner block then raises it to 13.
    for (const ConditionCase& c :
         {ConditionCase{2, 1, 1}, ConditionCase{2, 0, 2}, ConditionCase{0, 0, 3}, ConditionCase{0, 1, 13}}) {
        ScriptRun run;
        RunScript(run, script, {{"a", c.a}, {"b", c.b}});
        ASSERT_FALSE(run.error) << run.error->Text();
        EXPECT_EQ(Number(run.variables, "r"), c.expected) << c.a << "," << c.b;
    }
}

TEST(GdlConditions, ParameterScriptSetsParametersForTheRestOfTheScript)
{
    ScriptRun run;
    // The assignments in one statement take effect from left to right: _sclX becomes 3 / 2 = 1.5,
    // and B then uses that new value to give 6, where the passed-in 1.0 would give 4. The name is
    // A, so the second block adds no third entry.
    RunScript(run,
              "if GLOB_MODPAR_NAME = \"A\" then\n"
              "parameters _sclX=A/(2), B=_sclX*4\n"
              "endif\n"
              "if GLOB_MODPAR_NAME = \"B\" then\n"
              "parameters _sclY=1\n"
              "endif\n",
              {{"GLOB_MODPAR_NAME", std::string("A")}, {"A", 3.0}, {"_sclX", 1.0}, {"B", 1.0}});
    ASSERT_FALSE(run.error) << run.error->Text();
    ASSERT_EQ(run.output.parameters.size(), 2u);
    EXPECT_EQ(run.output.parameters[0].first, "_sclX");
    EXPECT_EQ(std::get<double>(run.output.parameters[0].second), 1.5);
    EXPECT_EQ(run.output.parameters[1].first, "B");
    EXPECT_EQ(std::get<double>(run.output.parameters[1].second), 6.0);
}

TEST(GdlTransformations, StackAppliesToHotspotsAndDelPops)
{
    ScriptRun run;
    // The newest transformation acts on a point first. Under ADD and MUL, (1,1,1) doubles to
    // (2,2,2) and then moves to (3,2,2). DEL 1 drops just the MUL, giving (2,1,1). ROTZ turns
    // (1,0,0) to (0,1,0) before the move, giving (1,1,0). After DEL 2 the point stays as written.
    // XFORM reads three rows of four with the shift last, so x = -0 + 5 and y = 1.
    RunScript(run,
              "ADD 1,0,0\n"
              "MUL 2,2,2\n"
              "HOTSPOT 1,1,1\n"
              "DEL 1\n"
              "HOTSPOT 1,1,1\n"
              "ROTZ 90\n"
              "HOTSPOT 1,0,0\n"
              "DEL 2\n"
              "HOTSPOT 1,1,1\n"
              "XFORM 0,-1,0,5,\n"
              "1,0,0,0,\n"
              "0,0,1,0\n"
              "HOTSPOT 1,0,0\n");
    ASSERT_FALSE(run.error) << run.error->Text();
    const std::vector<std::array<double, 3>> expected = {{3, 2, 2}, {2, 1, 1}, {1, 1, 0}, {1, 1, 1}, {5, 1, 0}};
    ASSERT_EQ(run.output.recording.hotspots3D.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& h = run.output.recording.hotspots3D[i];
        // A tolerance is needed here because the cosine of 90 degrees does not come out as exactly
        // zero in doubles.
        EXPECT_NEAR(h.x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(h.y, expected[i][1], 1e-12) << i;
        EXPECT_NEAR(h.z, expected[i][2], 1e-12) << i;
    }
}

TEST(GdlBodies, TexturedPolygonBodyWithItsMaterial)
{
    ScriptRun run;
    // The material is one statement over many lines, each carried on by its trailing comma.
    // PGON{2} gives three numbers for each edge, the edge and its two texture coordinates, while
    // plain PGON gives the edge alone.
    RunScript(run,
              "DEFINE TEXTURE \"t\" \"wood.png\",0.5,2,1, 0\n"
              "DEFINE MATERIAL \"m\" 20,\n"
              "0.6,0.4,0.2,\n0.5,0.8,0,0,\n0,\n0,\n0.1,0.1,0.1,\n0,0,0,\n0,\n1,\n1,\n"
              "IND(TEXTURE, \"t\")\n"
              "PEN 3\n"
              "ADD 10,0,0\n"
              "BASE\n"
              "VERT 0,0,0\nVERT 1,0,0\nVERT 0,1,0\n"
              "EDGE 1,2,-1,-1,262144\nEDGE 2,3,1,-1,262144\nEDGE 3,1,-1,-1,262145\n"
              "MATERIAL \"m\"\n"
              "PGON{2} 3,0,-1,1024,1,0,0,2,1,0,\n"
              "-3,0,1\n"
              "BODY 0\n"
              "DEL 1\n");
    ASSERT_FALSE(run.error) << run.error->Text();
    const GdlRecording& r = run.output.recording;
    ASSERT_EQ(r.materials.size(), 1u);
    EXPECT_EQ(r.materials[0].name, "m");
    EXPECT_EQ(r.materials[0].kind, 20);
    EXPECT_EQ(r.materials[0].record[0], 20);
    EXPECT_DOUBLE_EQ(r.materials[0].record[1], 0.6);
    // Entry 0 of the record is the type, so entry n is the nth value after it; the eleventh is the
    // second of the three 0.1.
    EXPECT_DOUBLE_EQ(r.materials[0].record[11], 0.1);
    EXPECT_EQ(r.materials[0].texture, "t");
    EXPECT_EQ(r.materials[0].textureRecord[1], 0.5);
    EXPECT_EQ(r.materials[0].textureRecord[2], 2);
    ASSERT_EQ(r.looseBodies.size(), 1u);
    const GdlRecording::Body& body = r.looseBodies[0];
    ASSERT_EQ(body.vertices.size(), 3u);
    // A body outside a group is stored with the transformations applied: 1 + 10 = 11.
    EXPECT_EQ(body.vertices[1].x, 11);
    EXPECT_EQ(body.vertices[2].y, 1);
    ASSERT_EQ(body.edges.size(), 3u);
    EXPECT_EQ(body.edges[1].pen, 3);
    // The script counts vertices and polygons from 1 and the recording from 0, so the second edge,
    // written 2,3,1,-1, becomes 1, 2, 0, -1. The -1 for no polygon is kept as it is.
    EXPECT_EQ(body.edges[1].vertex1, 1);
    EXPECT_EQ(body.edges[1].vertex2, 2);
    EXPECT_EQ(body.edges[1].polygon1, 0);
    EXPECT_EQ(body.edges[1].polygon2, -1);
    EXPECT_EQ(body.edges[2].status, 262145);
    ASSERT_EQ(body.polygons.size(), 1u);
    EXPECT_EQ(body.polygons[0].material, r.materials[0].index);
    // Unlike the edges' own indexes, the corners keep the count from 1, because the sign carries
    // the direction and a 0 could not hold one.
    EXPECT_EQ(body.polygons[0].corners, (std::vector<int32_t>{1, 2, -3}));
    EXPECT_EQ(body.polygons[0].uv, (std::vector<double>{0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(body.polygons[0].status1, -1);
    EXPECT_EQ(body.polygons[0].status2, 1024);
}

TEST(GdlBodies, GroupKeepsItsOwnCoordinatesAndPlacementsTakeTheStack)
{
    ScriptRun run;
    // The MUL is in effect both when the group is defined and when it is placed. It must count
    // only at the placement, or the body would be scaled twice.
    RunScript(run,
              "MUL 2,2,2\n"
              "GROUP \"g\"\n"
              "BASE\nVERT 1,0,0\nVERT 0,1,0\nVERT 0,0,1\n"
              "EDGE 1,2,-1,-1,0\nEDGE 2,3,-1,-1,0\nEDGE 3,1,-1,-1,0\n"
              "PGON 3,0,-1,1,2,3\n"
              "BODY 0\n"
              "ENDGROUP\n"
              "ADD 0,0,5\n"
              "PLACEGROUP \"g\"\n"
              "DEL 1\n"
              "PLACEGROUP \"g\"\n");
    ASSERT_FALSE(run.error) << run.error->Text();
    const GdlRecording& r = run.output.recording;
    ASSERT_EQ(r.groups.size(), 1u);
    // Set by ENDGROUP.
    EXPECT_TRUE(r.groups[0].ended);
    ASSERT_EQ(r.groups[0].bodies.size(), 1u);
    EXPECT_EQ(r.groups[0].bodies[0].vertices[0].x, 1);  // not scaled by the MUL outside
    EXPECT_EQ(r.groups[0].bodies[0].polygons[0].corners, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(r.placements.size(), 2u);
    EXPECT_EQ(r.placements[0].guid, r.groups[0].guid);
    EXPECT_EQ(r.placements[0].transformation.tmx[0], 2);
    // The shift of 5 along z lies under the scale of 2, so it becomes 10. After DEL 1 the second
    // placement has the scale alone and no shift.
    EXPECT_EQ(r.placements[0].transformation.tmx[11], 10);
    EXPECT_EQ(r.placements[1].transformation.tmx[11], 0);
}

TEST(Gdl2D, FilledPolygonWithHotspotsUnderTheScale)
{
    ScriptRun run;
    // POLY2_b gives the corner count, a fill value and two pens, then x, y and a status for each
    // corner. Under MUL2 2,3 the corner (1,0) becomes (2,0) and (0,1) becomes (0,3).
    RunScript(run,
              "DRAWINDEX 10\n"
              "MUL2 2,3\n"
              "PEN 4\n"
              "DEFINE EMPTY_FILL AirSpace\n"
              "FILL AirSpace\n"
              "POLY2_b 3,7,5,6,0,0,33,1,0,33,0,1,33\n"
              "HOTSPOT2 1,1\n"
              "DEL 1\n"
              "HOTSPOT2 1,1\n"
              "ADD2 1,2\n"
              "PICTURE2{2} 1,4,5,1\n"
              "FRAGMENT2 ALL,0\n");
    ASSERT_FALSE(run.error) << run.error->Text();
    const GdlRecording& r = run.output.recording;
    ASSERT_EQ(r.fills.size(), 1u);
    EXPECT_EQ(r.fills[0].x, (std::vector<double>{0, 2, 0}));
    EXPECT_EQ(r.fills[0].y, (std::vector<double>{0, 0, 3}));
    EXPECT_EQ(r.fills[0].value1, 7);
    // Comes from the PEN statement; the pens in POLY2_b are those of the fill and its background.
    EXPECT_EQ(r.fills[0].borderPen, 4);
    EXPECT_EQ(r.fills[0].fillPen, 5);
    EXPECT_EQ(r.fills[0].backgroundPen, 6);
    EXPECT_EQ(r.fills[0].fillIndex, 1);
    ASSERT_EQ(r.hotspots2D.size(), 2u);
    EXPECT_EQ(r.hotspots2D[0].x, 2);
    EXPECT_EQ(r.hotspots2D[0].y, 3);
    // The same hotspot again after the DEL, now without the scale.
    EXPECT_EQ(r.hotspots2D[1].x, 1);
    EXPECT_EQ(r.hotspots2D[1].y, 1);
    ASSERT_EQ(run.output.pictures.size(), 1u);
    EXPECT_EQ(std::get<double>(run.output.pictures[0].picture), 1);
    EXPECT_EQ(run.output.pictures[0].width, 4);
    // The DRAWINDEX at the top stays in effect, as DEL takes back transformations and nothing
    // else. The placement holds just the ADD2, with its x shift of 1 in entry 3.
    EXPECT_EQ(run.output.pictures[0].drawIndex, 10);
    EXPECT_EQ(run.output.pictures[0].placement.m[3], 1);
    ASSERT_EQ(run.output.fragments.size(), 1u);
    EXPECT_TRUE(run.output.fragments[0].all);
}

TEST(GdlExtension, OpenedChannelGetsRequestOutputAndClose)
{
    ScriptRun run;
    run.extension.openAnswer = 3;
    run.extension.requestAnswer = {std::string("part.gsm")};
    // The open answer of 3 reaches the script as its channel and selects the first branch. REQUEST
    // stores its answer in gsmFileName, which must happen before OUTPUT reads that variable.
    RunScript(run,
              "channel = OPEN (\"tessaline_GDL\",\"nofile\", \"MODE = RO\")\n"
              "IF channel>=0 THEN\n"
              " REQUEST(\"Name_of_macro\", \"\", gsmFileName)\n"
              " OUTPUT channel,0,0,\"gsmFileName\",gsmFileName,\"GLOB_PARAMLIST\",\"Y\",\n"
              "\"A\",A,\n"
              "\"B\",B\n"
              " CLOSE channel\n"
              "ELSE\n"
              " HOTSPOT 0,0,0\n"
              "ENDIF\n",
              {{"A", 1.5}, {"B", 2.0}});
    ASSERT_FALSE(run.error) << run.error->Text();
    EXPECT_EQ(run.extension.opened, (std::vector<std::string>{"tessaline_GDL|nofile|MODE = RO"}));
    EXPECT_EQ(run.extension.requests, (std::vector<std::string>{"Name_of_macro"}));
    ASSERT_EQ(run.extension.outputs.size(), 1u);
    const auto& call = run.extension.outputs[0];
    EXPECT_EQ(call.channel, 3);
    // Channel, record and field are passed apart, so the values start at the fourth argument. A
    // quoted word arrives as text and the bare word after it as that variable's value, with
    // numbers kept as numbers.
    EXPECT_EQ(call.values, (std::vector<gdl::Value>{std::string("gsmFileName"), std::string("part.gsm"),
                                                    std::string("GLOB_PARAMLIST"), std::string("Y"), std::string("A"),
                                                    1.5, std::string("B"), 2.0}));
    EXPECT_EQ(run.extension.closed, (std::vector<int32_t>{3}));
    // The ELSE branch holds the one HOTSPOT, so an empty list shows that the fallback did not run
    // as well.
    EXPECT_TRUE(run.output.recording.hotspots3D.empty());
}

}  // namespace
