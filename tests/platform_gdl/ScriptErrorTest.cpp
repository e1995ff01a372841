// Scripts that cannot be read or run: each failure names the script, the line and the
// column where it lies, and the reason.
#include <gtest/gtest.h>

#include "tests/platform_gdl/GdlRunFixture.h"

namespace {

// Feeds broken scripts to the interpreter and checks the stage, place and wording of the first
// failure. The table test runs each script through RunScript under a fixed name and uses `parsed`
// to tell a failure in reading from one in running. Two further tests cover the nesting limit and
// the one-line form of an error.
struct BadScript {
    const char* script;
    bool readable;  // the failure comes when running, not when reading
    // Both count from 1, and a line's leading spaces count towards the column.
    int line, column;
    const char* message;
};

TEST(GdlErrors, BadScriptsFailAtTheirPlace)
{
    // The place is that of the smallest part at fault. A wrong argument count or an unclosed block
    // points at the statement that began it, so the XFORM spread over three lines fails at 1:3. A
    // bad operand points at itself, and a failing operator at its sign: in "x = 1 / (2 - 2)" the
    // slash is column 7. Unclosed text points at its opening quote.
    const BadScript cases[] = {
        {"HOTSPOT 0,0,0\nFOO 1,2\n", false, 2, 1, "unknown statement FOO"},
        {"DEFINE COLOUR \"x\"\n", false, 1, 1, "unknown statement DEFINE COLOUR"},
        {"HOTSPOT2 1,2,3\n", false, 1, 1, "HOTSPOT2 takes 2 arguments, found 3"},
        {"  XFORM 1,0,0,0,\n0,1,0,0,\n0,0,1\n", false, 1, 3, "XFORM takes 12 arguments, found 11"},
        {"IF 1 THEN\nx = 1\n", false, 1, 1, "IF without ENDIF"},
        {"IF 1 THEN\nIF 0 THEN\nELSE\nENDIF\n", false, 1, 1, "IF without ENDIF"},
        {"x = 1\n ENDIF\n", false, 2, 2, "ENDIF without IF"},
        {"IF 1 THEN x = 1\n", false, 1, 11,
         "a statement after THEN on the IF line: only IF blocks closed by ENDIF are read"},
        {"PRINT \"abc\nPRINT 1\n", false, 1, 7, "text not closed on its line"},
        {"PRINT 'abc\"\n", false, 1, 7, "text not closed on its line"},
        {"x = 1 +\n", false, 1, 8, "a value expected, found the line end"},
        {"x = SIN(1)\n", false, 1, 5, "unknown function SIN"},
        {"x = IND(PEN, \"a\")\n", false, 1, 9, "IND takes TEXTURE, MATERIAL or FILL first, found 'PEN'"},
        {"HOTSPOT 1,2 3\n", false, 1, 13, "HOTSPOT ends before the number 3"},
        {"x = 1 # 2\n", false, 1, 7, "unexpected character '#'"},
        {"VERT 0,0,0\nEDGE 1,2,-1,-1,0\n", true, 2, 8, "EDGE names vertex 2 of 1"},
        {"VERT 0,0,0\nVERT 1,0,0\nEDGE 1,2,-1,-1,0\nPGON 4,0,-1,1,1,1\n", true, 4, 1,
         "PGON with 4 edges takes 7 arguments, found 6"},
        {"VERT 0,0,0\n", true, 1, 1, "a body begun here is not closed by BODY"},
        {"ADD 1,0,0\nDEL 2\n", true, 2, 1, "DEL 2 with 1 transformations in effect"},
        {"x = y + 1\n", true, 1, 5, "the variable y has no value"},
        {"x = 1 / (2 - 2)\n", true, 1, 7, "division by zero"},
        {"x = \"a\" * 2\n", true, 1, 9, "the operator * takes two numbers"},
        {"MATERIAL \"nope\"\n", true, 1, 10, "the material \"nope\" is not defined"},
        {"DEFINE MATERIAL \"m\" 0, 1,2,3\n", true, 1, 1,
         "DEFINE MATERIAL of type 0 takes 16 values after the type, found 3"},
        {"DEFINE MATERIAL \"m\" 7, 1\n", true, 1, 21, "DEFINE MATERIAL of type 7 is not supported"},
        {"GROUP \"g\"\nHOTSPOT 0,0,0\n", true, 1, 1, "GROUP \"g\" without ENDGROUP"},
        {"PLACEGROUP \"g\"\n", true, 1, 12, "the group \"g\" is not defined"},
        {"PEN 1.5\n", true, 1, 5, "a whole number is needed here, found 1.5"},
        {"OUTPUT 1,0,0\n", true, 1, 1, "OUTPUT to channel 1 was refused"},
    };
    for (const BadScript& c : cases) {
        tsltest::ScriptRun run;
        // Needed for the OUTPUT case at the end of the table; no other script there calls the
        // extension.
        run.extension.outputAccepted = false;
        // No parameters are passed, which is why y has no value in its case.
        tsltest::RunScript(run, c.script, {}, "part/3d.gdl");
        ASSERT_TRUE(run.error) << c.script;
        EXPECT_EQ(run.parsed, c.readable) << c.script;
        EXPECT_EQ(run.error->script, "part/3d.gdl");
        EXPECT_EQ(run.error->position.line, c.line) << c.script;
        EXPECT_EQ(run.error->position.column, c.column) << c.script;
        EXPECT_EQ(run.error->message, c.message) << c.script;
    }
}

TEST(GdlErrors, DeepNestingIsRefusedNotRecursedInto)
{
    // An open parenthesis and a minus sign each add a level. With 100000 of them a parser without
    // a limit could exhaust the stack and end the whole test process, so the limit must stop it
    // early with an ordinary error.
    for (const std::string& script :
         {"x = " + std::string(100000, '(') + "1\n", "x = " + std::string(100000, '-') + "1\n"}) {
        tsltest::ScriptRun run;
        tsltest::RunScript(run, script);
        ASSERT_TRUE(run.error);
        EXPECT_EQ(run.error->message, "nested deeper than 200 levels");
    }
    // The blocks are also unclosed, but the depth error at the limit comes before the end of the
    // text is reached, so it is the one reported.
    std::string ifs;
    for (int i = 0; i < 300; ++i) ifs += "IF 1 THEN\n";
    tsltest::ScriptRun run;
    tsltest::RunScript(run, ifs);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->message, "nested deeper than 200 levels");
}

TEST(GdlErrors, ErrorTextNamesScriptLineAndColumn)
{
    tsltest::ScriptRun run;
    tsltest::RunScript(run, "\n\n   BOGUS\n", {}, "lamp/2d.gdl");
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->Text(), "lamp/2d.gdl:3:4: unknown statement BOGUS");
}

}  // namespace
