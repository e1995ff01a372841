// GDL text pieces: mesh bodies, edge status, material and texture definitions, the
// add-on call blocks, the parameter pair list, names from model files that must not
// break a script, and locators that loop placed once each.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "WriterFixture.h"
#include "libpart/GdlAddOnBlock.h"
#include "libpart/GdlMeshBody.h"
#include "libpart/GdlText.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/Parameters.h"
#include "tests/common/ForcedLinks.h"

namespace {

using tsltest::WriterTest;

// The lines of a script, without their CR LF ends.
std::vector<std::string> Lines(const std::string& text)
{
    // Splits at LF and then drops one trailing CR, so lines ending in CR LF and in bare LF read
    // alike. A line end at the very end of the text adds no empty last entry, which is why
    // lines.back() can be compared with the last written line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

size_t Count(const std::string& text, const std::string& piece)
{
    // The search resumes one character after the last hit, so overlapping hits count too, and a
    // piece is also found inside a longer word: "GROUP" would be counted within "PLACEGROUP".
    // Callers therefore add a line break, quote or comma to the piece where that matters.
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class GdlScriptTest : public WriterTest {};

TEST_F(GdlScriptTest, LongPolygonsBreakTheirLineEveryFourCornersAndStrayPolygonsAreLeftOut)
{
    // The ring is a regular nine-sided polygon on the unit circle, since 6.283185307179586 is a
    // full turn in radians. Nine corners at four per line need three lines: corners 1 to 4, 5 to
    // 8, and 9 alone.
    t3d::MeshData data;
    data.positionMap = data.AddMap<t3d::Map_Pos>(t3d::MapDomain::Vertex);
    data.uvMap = data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
    std::vector<uint32_t> ring;
    for (uint32_t i = 0; i < 9; ++i) {
        const double a = 6.283185307179586 * i / 9;
        data.AddVertex({std::cos(a), std::sin(a), 0});
        ring.push_back(i);
    }
    data.AddPolygon(ring);
    // The stray triangle reuses vertices 0, 2 and 4 of the ring, so leaving it out does not change
    // the count of nine VERT lines checked below.
    const uint32_t stray = data.AddPolygon(std::vector<uint32_t>{0, 2, 4});
    data.polygons[stray].group = 5;  // no geometry part of that index
    data.uvMap->values = {{0.5f, 0.25f}};
    // Both polygons must be in place first, because the index list is sized to the corners present
    // now. Each corner then points at the single UV value 0.5, 0.25.
    data.uvMap->indices.assign(data.corners.size(), 0);
    // Must follow the assign, which would overwrite it. Corner 1 is the second corner of the ring,
    // so the script is expected to carry "2,0,0" between the triples of corners 1 and 3.
    data.uvMap->indices[1] = t3d::kInvalidIndex;  // the map's default

    std::string text;
    GdlScript::MeshBody(text, data, {nullptr}, {}, false, {}, tvect::Transform<double>{});
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> pgon;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("PGON", 0) == 0) pgon = {lines[i], lines[i + 1], lines[i + 2]};
    // An assertion that ends the test, since the lines below index pgon, which stays empty when no
    // PGON line was found. It also proves that the stray polygon was skipped, because the loop
    // above would keep the last match.
    ASSERT_EQ(Count(text, "PGON"), 1u) << text;
    EXPECT_EQ(pgon[0], "PGON{2} 9,0,-1,1024,1,0.5,0.25,2,0,0,3,0.5,0.25,4,0.5,0.25,");
    EXPECT_EQ(pgon[1].substr(0, 3), "5,0") << text;
    EXPECT_EQ(pgon[2].substr(0, 4), "9,0.");
    EXPECT_EQ(lines.front(), "BASE");
    EXPECT_EQ(lines.back(), "BODY 0");
    EXPECT_EQ(Count(text, "VERT "), 9u);

    // A mesh without live vertices writes nothing.
    t3d::MeshData empty;
    std::string none;
    GdlScript::MeshBody(none, empty, {}, {}, false, {}, tvect::Transform<double>{});
    EXPECT_TRUE(none.empty());
}

TEST_F(GdlScriptTest, EdgeStatusFollowsSmoothnessAndHiddenEdges)
{
    // The smoothness list holds one status per edge, and the cases differ in its first two
    // entries. With an empty list both edges get 262145 whether or not hiding is on. With {0, 2},
    // hiding turns the first edge from 262144 into 262145, while the smooth second edge keeps its
    // 2.
    t3d::MeshData data;
    data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    struct {
        std::vector<int32_t> smoothness;
        bool hide;
        const char* first;
        const char* second;
    } cases[] = {
        {{}, false, "262145", "262145"},
        {{}, true, "262145", "262145"},
        {{0, 2}, false, "262144", "2"},
        {{0, 2}, true, "262145", "2"},
    };
    for (const auto& c : cases) {
        std::string text;
        GdlScript::MeshBody(text, data, {}, c.smoothness, c.hide, {}, tvect::Transform<double>{});
        std::vector<std::string> edges;
        // The status is the last field of an EDGE line, so the text after the last comma is
        // enough.
        for (const std::string& line : Lines(text))
            if (line.rfind("EDGE", 0) == 0) edges.push_back(line.substr(line.rfind(',') + 1));
        // Makes sure that edges[0] and edges[1] exist, and that the script wrote one line for each
        // edge of the box.
        ASSERT_EQ(edges.size(), data.edges.size());
        EXPECT_EQ(edges[0], c.first) << c.hide;
        EXPECT_EQ(edges[1], c.second) << c.hide;
    }
}

// A mesh of two boxes (16 vertices, 24 edges, 12 quadrilaterals) with its display options
// set, written for one detail level.
struct BodyCase {
    const char* name;
    int level;
    // A plain function pointer, so the lambdas in the case list must not capture anything. It runs
    // on the mesh just before the script is built.
    void (*set)(te3d::Mesh& mesh);
    // Expected counts in the text of the whole script. Here sharp means edges with status 262144
    // and smooth means edges with status 2.
    size_t groups, vertices, quads, triangles, sharp, smooth;
};
// GoogleTest finds this by argument lookup and shows the case name in its messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

class GdlBodies : public WriterTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(GdlBodies, AreTheDisplayCopiesOfTheHostsDetailLevelWithTheirEdgeStatuses)
{
    const BodyCase& c = GetParam();
    scene.SetName("S");
    te3d::Material* red = AddMaterial("Red", {1, 0, 0});
    te3d::Mesh* mesh = AddMesh("Pair", {red, red}, false);
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *mesh);
    // A display copy left from another level must not reach the script.
    mesh->RebuildForHostDetailLevel(te3d::detailFull);
    c.set(*mesh);

    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, c.level, text);
    // The leading line break and the quote keep the PLACEGROUP lines out of this count.
    EXPECT_EQ(Count(text, "\nGROUP \""), c.groups);
    EXPECT_EQ(Count(text, "PLACEGROUP"), c.groups);
    EXPECT_EQ(Count(text, "VERT "), c.vertices);
    EXPECT_EQ(Count(text, "PGON 4,"), c.quads);
    EXPECT_EQ(Count(text, "PGON 3,"), c.triangles);
    EXPECT_EQ(Count(text, ",262144\r\n"), c.sharp);
    // The two -1 fields tie the match to EDGE lines. A bare ",2" at a line end would also match a
    // PGON line whose last edge number is 2.
    EXPECT_EQ(Count(text, "-1,-1,2\r\n"), c.smooth);
    // Catches an edge written with some other status, such as the 262145 of a hidden edge, which
    // neither of the two counts above would see.
    EXPECT_EQ(Count(text, "EDGE "), c.sharp + c.smooth);
}

INSTANTIATE_TEST_SUITE_P(
    GdlScript, GdlBodies,
    ::testing::Values(
        BodyCase{"AsLoaded", te3d::detailFull, [](te3d::Mesh&) {}, 1, 16, 12, 0, 24, 0},
        // The diagonals join coplanar triangles: smooth.
        BodyCase{"AllTriangulated", te3d::detailFull, [](te3d::Mesh& m) { m.triangulation = 1; }, 1, 16, 0, 24, 24, 12},
        BodyCase{"Subdivided", te3d::detailFull,
                 [](te3d::Mesh& m) {
                     // A subdivided box has 8 corners, 12 edge points and 6 face points, so 26
                     // vertices, and 6 times 4 quadrilaterals. Two boxes give 52 and 48. Each has
                     // 24 half edges and 24 edges inside its faces, 96 in all, which is the sum of
                     // 16 sharp and 80 smooth.
                     m.subdivPolys = true;
                     m.triangulation = 2;
                 },
                 1, 52, 48, 0, 16, 80},
        BodyCase{"SmoothedOverAHundredDegrees", te3d::detailFull,
                 [](te3d::Mesh& m) {
                     // 1.75 radians is about 100 degrees, while the faces of a box meet at 90, so
                     // all 24 edges fall below the limit and turn smooth.
                     m.recalcNormals = true;
                     m.smoothAngle = 1.75f;
                 },
                 1, 16, 12, 0, 0, 24},
        BodyCase{"Schematic", te3d::detailSchematic, [](te3d::Mesh&) {}, 1, 8, 6, 0, 12, 0},
        // The box's edges get statuses of their own, not those the smooth full part left.
        BodyCase{"SchematicAfterASmoothFullPart", te3d::detailSchematic,
                 [](te3d::Mesh& m) {
                     m.recalcNormals = true;
                     m.smoothAngle = 1.75f;
                     // Builds the full display copy while the wide angle is still set, so that
                     // smooth statuses exist before the schematic level is written. Lowering the
                     // angle first would leave nothing to carry over.
                     m.RebuildForHostDetailLevel(te3d::detailFull);
                     // 1.0471976 radians is 60 degrees, less than the 90 between the faces of a
                     // box.
                     m.smoothAngle = 1.0471976f;
                 },
                 1, 8, 6, 0, 12, 0},
        BodyCase{"HiddenAtTheHostsLevel", te3d::detailSimplified,
                 [](te3d::Mesh& m) { m.displayMode[te3d::detailSimplified] = te3d::partHidden; }, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BodyCase>& param) { return std::string(param.param.name); });

TEST_F(GdlScriptTest, FlippedPolygonsRunTheOtherWay)
{
    scene.SetName("S");
    te3d::Mesh* mesh = AddMesh("Box", {AddMaterial("Red", {1, 0, 0})}, false);
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *mesh);
    // Builds the whole script anew on each call, so a change to the mesh between two calls shows
    // up. Without a PGON line it returns an empty string, and the comparison fails with a readable
    // message.
    auto firstPolygon = [&] {
        std::string text;
        LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
        for (const std::string& line : Lines(text))
            if (line.rfind("PGON", 0) == 0) return line;
        return std::string();
    };
    EXPECT_EQ(firstPolygon(), "PGON 4,0,-1,1,2,3,4");
    mesh->flipPolys = true;
    // Flipping reverses the order of the edges and negates their numbers. In GDL a negative number
    // runs an edge from its end to its start, so the outline stays closed: 1,2,3,4 becomes
    // -4,-3,-2,-1.
    EXPECT_EQ(firstPolygon(), "PGON 4,0,-1,-4,-3,-2,-1");
    EXPECT_EQ(mesh->data.corners[0], 1);  // the source stays as it was
}

TEST_F(GdlScriptTest, SharedTexturesAreDefinedOnceAndHostMaterialsCountInTheNumbering)
{
    scene.SetName("S");
    auto* host = AddMaterial("Host", {1, 1, 1});
    // A material of this type is written as its host number, "MATERIAL 17", with no definition of
    // its own. It still uses up number 0, so the next material is material_1.
    host->type = 1;
    host->ACmaterial = 17;
    // The blue value of 2 lies above the range and is expected as 1 in the definition.
    te3d::Material* a = AddMaterial("A", {0.25f, 0.5f, 2.0f});
    te3d::Material* b = AddMaterial("B", {0, 0, 0});
    te3d::Material* c = AddMaterial("C", {0, 0, 0});
    te3d::Texture* texture = AddTexture(*a, temp.Path("t.png"), 2, 4);
    MarkWritten(*texture);
    // The same file as a's texture but with a scale of 0 in one direction. A definition is shared
    // when file and scale agree, so this one becomes texture_1.
    MarkWritten(*AddTexture(*c, temp.Path("t.png"), 0, 4));
    // b uses a's texture at a's scale.
    auto* placement = new t3d::TexturePlacement;
    placement->scale = {2, 4};
    b->AddComponent(placement);
    // Joins b's placement to the existing texture object instead of making a second one, so a and
    // b both refer to texture_0.
    t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture");
    te3d::Mesh* mesh = AddMesh("M", {host, a}, false);
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *mesh);

    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
    EXPECT_EQ(Count(text, "DEFINE TEXTURE"), 2u);
    // The size is the reciprocal of the scale: 1/2 gives 0.5 and 1/4 gives 0.25. For a scale of 0
    // the size is written as 0, as the next check shows.
    EXPECT_NE(text.find("DEFINE TEXTURE \"texture_0\" \"t.png\",0.5,0.25,1, 0"), std::string::npos);
    EXPECT_NE(text.find("DEFINE TEXTURE \"texture_1\" \"t.png\",0,0.25,1, 0"), std::string::npos);
    EXPECT_EQ(Count(text, "IND(TEXTURE, \"texture_0\")"), 2u);
    EXPECT_NE(text.find("DEFINE MATERIAL \"material_1\" 20,\r\n0.25,0.5,1,"), std::string::npos);
    EXPECT_EQ(text.find("material_0"), std::string::npos);
    EXPECT_NE(text.find("MATERIAL 17\r\n"), std::string::npos);
    EXPECT_NE(text.find("MATERIAL \"material_1\"\r\n"), std::string::npos);
}

TEST_F(GdlScriptTest, OnlyTexturesWhoseFileIsInTheLibraryAreNamed)
{
    scene.SetName("S");
    te3d::Material* missing = AddMaterial("Missing", {1, 1, 1});
    te3d::Material* embedded = AddMaterial("Embedded", {1, 1, 1});
    te3d::Material* written = AddMaterial("Written", {1, 1, 1});
    // Not marked as written, so the material falls back to kind 0 without a texture; the marked
    // one below gets kind 20.
    AddTexture(*missing, temp.Path("maps\\gone.png"), 1, 1);
    AddTexture(*embedded, "*0", 1, 1);
    MarkWritten(*AddTexture(*written, temp.Path("maps\\wood.png"), 1, 1));
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *AddMesh("M", {missing, embedded, written}, true));

    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
    EXPECT_EQ(Count(text, "DEFINE TEXTURE"), 1u) << text;
    // The two textures left out take no number, so wood.png is texture_0 although its material is
    // material_2. The folder is dropped and the bare file name remains.
    EXPECT_NE(text.find("DEFINE TEXTURE \"texture_0\" \"wood.png\""), std::string::npos);
    EXPECT_NE(text.find("DEFINE MATERIAL \"material_0\" 0,"), std::string::npos);
    EXPECT_NE(text.find("DEFINE MATERIAL \"material_1\" 0,"), std::string::npos);
    EXPECT_NE(text.find("DEFINE MATERIAL \"material_2\" 20,"), std::string::npos);
    EXPECT_EQ(text.find("gone.png"), std::string::npos);
    // The stored scene keeps the paths it had.
    EXPECT_EQ(missing->GetTexture(true)->path[0], temp.Path("maps\\gone.png"));
    EXPECT_EQ(embedded->GetTexture(true)->path[0], "*0");
}

TEST_F(GdlScriptTest, EachMaterialIsDefinedOncePerScriptHoweverManyBodiesUseIt)
{
    scene.SetName("S");
    te3d::Material* shared = AddMaterial("Shared", {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 4; ++i)
        Place(*AddLocator(scene, "L" + std::to_string(i), {double(i), 0, 0}, {0, 0, 0}),
              *AddMesh("M" + std::to_string(i), {shared}, false));
    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
    EXPECT_EQ(Count(text, "DEFINE MATERIAL"), 1u);
    EXPECT_EQ(Count(text, "BODY 0"), 4u);
    // The line end in the piece picks out the lines that select the material; the DEFINE line goes
    // on after the name and is not counted.
    EXPECT_EQ(Count(text, "MATERIAL \"material_0\"\r\n"), 4u);
}

TEST_F(GdlScriptTest, LocatorsThatLoopArePlacedOnceEach)
{
    // outer > inner, and outer under inner too, as LinkSlots once let a scene hold it.
    scene.SetName("S");
    te3d::Mesh* mesh = AddMesh("M", {AddMaterial("Red", {1, 0, 0})}, false);
    t3d::Locator* outer = AddLocator(scene, "Outer", {1, 0, 0}, {0, 0, 0});
    t3d::Locator* inner = AddLocator(*outer, "Inner", {0, 1, 0}, {0, 0, 0});
    Place(*outer, *mesh);
    Place(*inner, *mesh);
    // Closes the loop: outer now lies under inner as well, and the next line makes inner its own
    // parent. A walk that did not remember visited locators would never end here.
    tsltest::ForceParentLink(*inner, *outer);
    tsltest::ForceParentLink(*inner, *inner);

    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
    const std::vector<std::string> lines = Lines(text);
    // Whole lines are compared, so PLACEGROUP lines do not count as GROUP. The mesh is defined
    // once and placed twice, once for each of the two locators.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GROUP \"0\""), 1) << text;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PLACEGROUP \"0\""), 2);
}

TEST_F(GdlScriptTest, HostileNamesStayInsideTheirCommentsAndStrings)
{
    scene.SetName("S");
    // The line breaks would start new script lines if they were copied as they stand, and the
    // quotes would end a GDL string early.
    te3d::Material* material = AddMaterial("Oak\r\nBODY 0\nPRINT \"evil\"", {1, 1, 1});
    auto* texture = AddTexture(*material, "C:\\maps\\a\"\r\nPRINT \"evil.png", 1, 1);
    texture->path = {"a\"\nPRINT \"evil.png", "C:\\maps\\a\"\nPRINT \"evil.png"};
    texture->pathSource = {1, 0};
    te3d::Mesh* mesh = AddMesh("M", {material}, false);
    Place(*AddLocator(scene, "L\nGROUP \"x\"\n", {0, 0, 0}, {0, 0, 0}), *mesh);

    std::string text;
    LibraryPartWriter::BuildGdlBody(scene, te3d::detailFull, text);
    for (const std::string& line : Lines(text)) {
        if (line.find("evil") != std::string::npos || line.find("GROUP \"x\"") != std::string::npos) {
            const bool comment = line.rfind("!!!", 0) == 0;
            const bool textureDefinition = line.rfind("DEFINE TEXTURE", 0) == 0;
            EXPECT_TRUE(comment || textureDefinition) << line;
            if (textureDefinition) {
                // A definition has two quoted strings, the texture name and the file name, so more
                // than four quotes would mean that one from the path came through.
                EXPECT_EQ(Count(line, "\""), 4u) << line;
            }
        }
    }
    const std::vector<std::string> lines = Lines(text);
    // Just the mesh's own BODY line may stand alone; a second would come from the material name.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BODY 0"), 1);
    // In a string a double quote becomes an apostrophe, and the tab and the 0x7f character become
    // spaces. In a comment CR and LF turn into one space each, while the quote may stay.
    EXPECT_EQ(GdlScript::StringText("a\"b\tc\x7f"), "a'b c ");
    EXPECT_EQ(GdlScript::CommentText("a\r\nb\"c"), "a  b\"c");
}

TEST_F(GdlScriptTest, AddOnBlocksAndThePairList)
{
    API_AddParType records[3];
    records[0].typeID = 15;
    std::strcpy(records[0].name, "_title");
    records[1].typeID = 12;
    std::strcpy(records[1].name, "_text");
    records[2].typeID = 14;
    std::strcpy(records[2].name, "_other");
    // A, B and ZZYZX come first without being in the records. Of the three records the one with
    // type 12 is kept, and those with 15 and 14 are skipped. The text starts with a comma so that
    // it can follow an argument list.
    const std::string pairs = GdlScript::ParameterPairs(3, records);
    EXPECT_EQ(pairs, ",\r\n\"A\",A,\r\n\"B\",B,\r\n\"ZZYZX\",ZZYZX,\r\n\"_text\",_text");

    std::string parameters;
    GdlScript::AddOnBlockParameters(parameters, "x", "", "");
    EXPECT_EQ(Lines(parameters), (std::vector<std::string>{
                                     "channel = OPEN (\"x\",\"nofile\", \"MODE = RO\")", "IF channel>=0 THEN",
                                     " REQUEST(\"Name_of_macro\", \"\", gsmFileName)",
                                     " OUTPUT channel,0,0,\"GLOB_INTGUID\",\"\",\"GLOB_SCRIPT_TYPE\",GLOB_SCRIPT_TYPE,"
                                     "\"gsmFileName\",gsmFileName,\"GLOB_MODPAR_NAME\",GLOB_MODPAR_NAME",
                                     " CLOSE channel", "ENDIF"}));
    std::string twoD;
    GdlScript::AddOnBlock2D(twoD, "x", "", "FALLBACK\r\n");
    // With a fallback the block gains an ELSE branch after its first five lines; at() throws if
    // the block is shorter than that.
    EXPECT_EQ(Lines(twoD).at(5), "ELSE");
    EXPECT_EQ(Lines(twoD).at(6), "FALLBACK");
}

}  // namespace
