// The scripts the writer puts into a part, as the golden files of its tests hold them:
// each reads and runs without error with the add-on's extension not loaded, so that the
// fallback branch draws (the 2D box with its hotspots, the 3D body or warning text, the
// parameter relations), and with it loaded, so that the OUTPUT call carries the pairs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/platform_gdl/GdlRunFixture.h"

namespace {

using host::GdlRecording;

// Runs golden scripts of three modes (tessaline, gdl, gdl+tessaline) and checks what they draw,
// print, set or send. RunGolden takes the path that the tests share: it loads the file, runs it
// with PartParameters and stops on an empty text or an error. A test picks the branch beforehand
// through the extension's open answer, whose default of -1 leads to the fallback. The expected
// numbers derive from these three sizes and the scales 2, 3 and 1 in PartParameters, so both must
// change together.
constexpr double kWidth = 1.11985638465105, kDepth = 5, kHeight = 1.45910840977469;

std::string Golden(const std::string& mode, const std::string& script)
{
    // A file that cannot be opened gives an empty text, which RunGolden reports with its mode and
    // script name. Binary mode hands the line ends to the parser as they are stored.
    std::ifstream in(std::string(TSL_TEST_DATA) + "/libpart/" + mode + "/" + script + ".gdl", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

gdl::Values PartParameters()
{
    // The sizes and the scales must agree: A is kWidth times _sclX, B is kDepth times _sclY, and
    // ZZYZX is kHeight times a _sclZ of 1. GLOB_MODPAR_NAME says that A was the parameter changed,
    // which decides what the parameter script sets.
    return {{"A", 2 * kWidth},
            {"B", 3 * kDepth},
            {"ZZYZX", kHeight},
            {"_sclX", 2.0},
            {"_sclY", 3.0},
            {"_sclZ", 1.0},
            {"_trigger", 0.0},
            {"GLOB_SCRIPT_TYPE", 3.0},
            {"GLOB_MODPAR_NAME", std::string("A")}};
}

// An ASSERT in here leaves only this helper, so the calling test goes on to its own checks after a
// failure.
void RunGolden(tsltest::ScriptRun& run, const std::string& mode, const std::string& script)
{
    const std::string text = Golden(mode, script);
    ASSERT_FALSE(text.empty()) << mode << "/" << script;
    tsltest::RunScript(run, text, PartParameters(), mode + "/" + script + ".gdl");
    ASSERT_FALSE(run.error) << run.error->Text();
}

TEST(GdlGoldenScripts, EveryScriptRunsWithTheExtensionMissingAndLoaded)
{
    for (const char* mode : {"tessaline", "gdl", "gdl+tessaline"})
        for (const char* script : {"parameters", "2d", "3d"})
            for (const int32_t channel : {-1, 4}) {
                tsltest::ScriptRun run;
                run.extension.openAnswer = channel;
                run.extension.requestAnswer = {std::string("part.gsm")};
                RunGolden(run, mode, script);
                // Plain gdl scripts make no OUTPUT call even with the channel open. The other two
                // modes make one when the answer is 4 and none when it is -1, so the 18 runs
                // expect 6 calls.
                const bool callsAddOn = std::string(mode) != "gdl";
                EXPECT_EQ(run.extension.outputs.size(), callsAddOn && channel >= 0 ? 1u : 0u) << mode << script;
            }
}

TEST(GdlGoldenScripts, TwoDimensionalFallbackDrawsTheScaledBoxWithHotspots)
{
    for (const char* mode : {"tessaline", "gdl", "gdl+tessaline"}) {
        tsltest::ScriptRun run;
        RunGolden(run, mode, "2d");
        const GdlRecording& r = run.output.recording;
        ASSERT_EQ(r.fills.size(), 1u) << mode;
        // The lists pair up by index into the corners (0, 0), (0, 15), (2.2397, 15) and (2.2397,
        // 0), which are the unit sizes times the scales 2 and 3.
        EXPECT_EQ(r.fills[0].x, (std::vector<double>{0, 0, 2 * kWidth, 2 * kWidth})) << mode;
        EXPECT_EQ(r.fills[0].y, (std::vector<double>{0, 3 * kDepth, 3 * kDepth, 0})) << mode;
        EXPECT_EQ(r.fills[0].value1, 6);
        EXPECT_EQ(r.fills[0].fillIndex, 1);
        ASSERT_EQ(r.hotspots2D.size(), 5u) << mode;
        EXPECT_DOUBLE_EQ(r.hotspots2D[3].x, 2 * kWidth);
        EXPECT_DOUBLE_EQ(r.hotspots2D[3].y, 3 * kDepth);
        // The fifth hotspot lies at half the scaled width: kWidth out of 2 * kWidth.
        EXPECT_DOUBLE_EQ(r.hotspots2D[4].x, kWidth);
        // The floor picture: under the scale again after the fallback's DEL.
        ASSERT_EQ(run.output.pictures.size(), 1u);
        // The picture keeps its unscaled width, and the scale stands in its placement instead. The
        // matrix is stored row by row with four entries to a row, so entries 0 and 5 are the x and
        // y factors.
        EXPECT_EQ(run.output.pictures[0].width, kWidth);
        EXPECT_EQ(run.output.pictures[0].drawIndex, 20);
        EXPECT_EQ(run.output.pictures[0].placement.m[0], 2);
        EXPECT_EQ(run.output.pictures[0].placement.m[5], 3);
        ASSERT_EQ(run.output.fragments.size(), 1u);
        EXPECT_TRUE(run.output.fragments[0].all);
    }
}

TEST(GdlGoldenScripts, ThreeDimensionalFallbackOfTessalineWritesTheWarning)
{
    tsltest::ScriptRun run;
    RunGolden(run, "tessaline", "3d");
    EXPECT_EQ(run.output.printed, (std::vector<std::string>{"------ GDL 3D -----------"}));
    ASSERT_EQ(run.output.texts.size(), 2u);
    EXPECT_EQ(run.output.texts[0].text, "Tessaline");
    EXPECT_EQ(run.output.texts[0].style, "aa");
    EXPECT_EQ(run.output.texts[1].text, "(Warning: Tessaline GDL addon not loaded)");
    // Entry 7 ends the second row and is the shift along y, so the warning is placed half a unit
    // down.
    EXPECT_EQ(run.output.texts[1].placement.m[7], -0.5);
    ASSERT_EQ(run.output.recording.materials.size(), 1u);
    EXPECT_EQ(run.output.recording.materials[0].name, "_refDefault");
    EXPECT_TRUE(run.output.recording.groups.empty());
}

TEST(GdlGoldenScripts, ThreeDimensionalBodyDrawsGroupsPlacementsAndMaterials)
{
    for (const char* mode : {"gdl", "gdl+tessaline"}) {
        tsltest::ScriptRun run;
        RunGolden(run, mode, "3d");
        const GdlRecording& r = run.output.recording;
        // In gdl+tessaline one more material precedes the three of the bodies, so the material
        // indexes below are shifted by one in that mode.
        const size_t ownMaterials = std::string(mode) == "gdl" ? 0 : 1;
        ASSERT_EQ(r.materials.size(), ownMaterials + 3) << mode;
        EXPECT_EQ(r.materials[ownMaterials].texture, "texture_0");
        ASSERT_EQ(r.hotspots3D.size(), 8u);
        // The last of the eight hotspots marks the far corner, under the scales 2 and 3.
        EXPECT_DOUBLE_EQ(r.hotspots3D[7].x, 2 * kWidth);
        EXPECT_DOUBLE_EQ(r.hotspots3D[7].y, 3 * kDepth);
        ASSERT_EQ(r.groups.size(), 2u);
        ASSERT_EQ(r.groups[0].bodies.size(), 1u);
        ASSERT_EQ(r.groups[1].bodies.size(), 1u);
        const GdlRecording::Body& box = r.groups[0].bodies[0];
        EXPECT_EQ(box.vertices.size(), 8u);
        EXPECT_EQ(box.edges.size(), 12u);
        ASSERT_EQ(box.polygons.size(), 6u);
        // Two texture coordinates for each of the four corners of a face.
        EXPECT_EQ(box.polygons[0].uv.size(), 8u);
        EXPECT_EQ(box.polygons[0].material, r.materials[ownMaterials].index);
        const GdlRecording::Body& pair = r.groups[1].bodies[0];
        // This body has twice the vertices and polygons of the box. Polygons 0 and 6 start its two
        // halves, which carry the second and the third body material.
        EXPECT_EQ(pair.vertices.size(), 16u);
        ASSERT_EQ(pair.polygons.size(), 12u);
        EXPECT_EQ(pair.polygons[0].material, r.materials[ownMaterials + 1].index);
        EXPECT_EQ(pair.polygons[6].material, r.materials[ownMaterials + 2].index);
        // Two groups but three placements: the second group is placed twice.
        ASSERT_EQ(r.placements.size(), 3u);
        EXPECT_EQ(r.placements[1].guid, r.groups[1].guid);
        EXPECT_EQ(r.placements[2].guid, r.groups[1].guid);
        // The placements sit under the part's scale: the translation 1 of the XFORM doubles.
        EXPECT_DOUBLE_EQ(r.placements[1].transformation.tmx[3], 2);
        // Along y the scale is 3, so a translation of 2 becomes 6.
        EXPECT_DOUBLE_EQ(r.placements[1].transformation.tmx[7], 6);
    }
}

TEST(GdlGoldenScripts, ParameterScriptKeepsTheScalesInStep)
{
    for (const char* mode : {"tessaline", "gdl", "gdl+tessaline"}) {
        tsltest::ScriptRun run;
        RunGolden(run, mode, "parameters");
        // Since A is the parameter changed, just the x scale is set again: A / kWidth = 2. A
        // second entry would mean that the branch for another parameter ran too.
        ASSERT_EQ(run.output.parameters.size(), 1u) << mode;
        EXPECT_EQ(run.output.parameters[0].first, "_sclX");
        EXPECT_DOUBLE_EQ(std::get<double>(run.output.parameters[0].second), 2);
    }
}

TEST(GdlGoldenScripts, LoadedExtensionGetsTheParameterPairs)
{
    tsltest::ScriptRun run;
    run.extension.openAnswer = 2;
    run.extension.requestAnswer = {std::string("part.gsm")};
    RunGolden(run, "tessaline", "parameters");
    ASSERT_EQ(run.extension.outputs.size(), 1u);
    const std::vector<gdl::Value>& values = run.extension.outputs[0].values;
    // Ten leading values are followed by eight pairs of name and value. Pair k, counted from 0,
    // starts at 10 + 2k, so A stands at 10 with its value at 11, and ZZYZX, the last pair, stands
    // at 24.
    ASSERT_EQ(values.size(), 10u + 16u);
    EXPECT_EQ(values[5], gdl::Value(std::string("part.gsm")));
    EXPECT_EQ(values[10], gdl::Value(std::string("A")));
    EXPECT_EQ(values[11], gdl::Value(2 * kWidth));
    EXPECT_EQ(values[24], gdl::Value(std::string("ZZYZX")));
    // With the extension loaded the script leaves the parameters alone, and it closes the same
    // channel that the open call answered.
    EXPECT_TRUE(run.output.parameters.empty());
    EXPECT_EQ(run.extension.closed, (std::vector<int32_t>{2}));
}

}  // namespace
