// The host program draws library parts by running their scripts: the parameter, 2D and 3D
// script of each part, with the scripts' OPEN/OUTPUT going to the GDL extension module
// (and through it to the add-on) or, with no add-on loaded, failing so that the scripts
// draw their own fallback. Every run is the real program as a separate process.
#include "platform/host/AddOnInterface.h"
#include "platform/standin/LibraryPartFile.h"
#include "tests/common/TempFolder.h"
#include "tests/tools/DrawnPictures.h"
#include "tests/tools/HostProcess.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tsltest::HostRun;

// The shipped samples lie two folders above the test data, so the path is built from TSL_TEST_DATA
// and does not depend on the folder the tests start in.
const fs::path kSamples = fs::path(TSL_TEST_DATA) / ".." / ".." / "resources" / "samples";
// The names of the parts that ImportAndDraw leaves in the library. Each is the file name of an
// imported model without its extension, and it is also the key in SummaryLines and the stem of the
// drawn files.
const char* const kModelNames[] = {"cube", "table", "two_materials"};

// A file that cannot be opened gives an empty string rather than an error, so a missing file shows
// up only in what the caller compares or searches for.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// summary.txt by part name.
std::map<std::string, std::string> SummaryLines(const fs::path& folder)
{
    // The key is the text before the first space or colon: "cube: meshes 0, ..." is stored under
    // "cube". A line with neither is its own key, since substr then takes the whole line, and a
    // later line with the same key replaces the earlier one.
    std::map<std::string, std::string> lines;
    std::istringstream in(ReadText(folder / "summary.txt"));
    std::string line;
    while (std::getline(in, line)) lines[line.substr(0, line.find_first_of(" :"))] = line;
    return lines;
}

// What a line says of the 3D result: meshes, polygons, materials, textures, bounding box.
std::string ModelPart(const std::string& line) { return line.substr(0, line.find("; 2D:")); }

// The runs of one test share state only through the work folder on disk: preferences written first
// steer the import, the import fills the library, and later runs draw from that library. Each test
// has a fixture object, and so a temp_, of its own.
class ScriptDrawingTest : public ::testing::Test {
protected:
    // The shipped samples and a model of two materials, one textured, imported by the add-on.
    HostRun ImportAndDraw(const fs::path& work, const std::string& drawn) const
    {
        const fs::path models = work / "models";
        fs::create_directories(models);
        // The test data's cube gets another file name because the sample cube already gives a part
        // called "cube". The material file and the texture keep their names, as an OBJ file refers
        // to its material file by name. copy_file throws when the target exists, so this method
        // can run only once for a work folder.
        fs::copy_file(fs::path(TSL_TEST_DATA) / "models" / "cube.obj", models / "two_materials.obj");
        for (const char* file : {"cube.mtl", "checker.tga"})
            fs::copy_file(fs::path(TSL_TEST_DATA) / "models" / file, models / file);
        // The three imports and the drawing happen in one process. The single quotes keep a path
        // with spaces together as one argument.
        return WithAddOn(work, "--batch-import '" + (kSamples / "cube.obj").string() + "' --batch-import '" +
                                   (kSamples / "table.gltf").string() + "' --batch-import '" +
                                   (models / "two_materials.obj").string() + "' --evaluate '" +
                                   (work / drawn).string() + "'");
    }
    HostRun WithAddOn(const fs::path& work, const std::string& arguments) const
    {
        return tsltest::RunHostProgram("--work '" + work.string() + "' " + arguments + " '" + TSL_ADDON_DIR +
                                       "/tessaline_26.so'");
    }
    // No add-on given: only the library is drawn.
    HostRun WithoutAddOn(const fs::path& work, const std::string& drawn) const
    {
        // Draws whatever an earlier run with the add-on left in the same work folder; nothing is
        // imported here.
        return tsltest::RunHostProgram("--work '" + work.string() + "' --evaluate '" + (work / drawn).string() + "'");
    }
    // The save mode the add-on's preferences give new parts.
    void ChooseSaveMode(const fs::path& work, const std::string& mode) const
    {
        const fs::path folder = work / "Documents" / "Tessaline";
        fs::create_directories(folder);
        // Has to be written before the import, because the mode is taken up when a part is created
        // and parts already in the library are not converted by it. An ofstream makes no folders,
        // hence create_directories first.
        std::ofstream(folder / "Tessaline.VO26.PREFS", std::ios::binary)
            << "Globals=Globals\r\n{\r\n\tdefaultLibSaveMode=" << mode << "\r\n}";
    }
    fs::path PartFile(const fs::path& work, const std::string& name) const
    {
        // The search goes through subfolders, so callers need not know where in the library a part
        // is put. The iterator throws if there is no Library folder, so an import has to come
        // first.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work / "Library"))
            if (entry.path().filename() == name + ".tlp") return entry.path();
        // An empty path means that no part has this name.
        return {};
    }

    tsltest::TempFolder temp_;
};

TEST_F(ScriptDrawingTest, EverySaveModeDrawsTheSameModelWithOrWithoutTheAddOn)
{
    // The "tessaline" part drawn through the add-on is what the other modes must give.
    std::map<std::string, std::map<std::string, std::string>> withAddOn, alone;
    for (const std::string mode : {"tessaline", "gdl", "gdl+tessaline"}) {
        // A folder for each mode keeps the libraries apart, so that a part saved in one mode is
        // never drawn as that of another.
        const fs::path work = fs::path(temp_.Host()) / mode;
        ChooseSaveMode(work, mode);
        const HostRun run = ImportAndDraw(work, "Drawn");
        ASSERT_EQ(run.status, 0) << mode << "\n" << run.output;
        withAddOn[mode] = SummaryLines(work / "Drawn");
        // This run has no import, so it draws the parts as read back from disk. An identical
        // summary shows that the result comes from the stored part and not from anything the
        // importing process still held.
        const HostRun again = WithAddOn(work, "--evaluate '" + (work / "Drawn-again").string() + "'");
        EXPECT_EQ(again.status, 0) << mode << "\n" << again.output;
        EXPECT_EQ(ReadText(work / "Drawn-again" / "summary.txt"), ReadText(work / "Drawn" / "summary.txt")) << mode;
        const HostRun plain = WithoutAddOn(work, "Alone");
        EXPECT_NE(plain.output.find("no add-on loaded"), std::string::npos) << plain.output;
        alone[mode] = SummaryLines(work / "Alone");
        for (const char* name : kModelNames)
            EXPECT_TRUE(fs::is_regular_file(work / "Drawn" / (std::string(name) + ".svg"))) << mode << " " << name;
    }
    const std::map<std::string, std::string>& reference = withAddOn["tessaline"];
    for (const char* name : kModelNames) {
        // Checked before the at() calls below, which would throw for a name that is not in the
        // map.
        ASSERT_EQ(reference.count(name), 1u) << name;
        EXPECT_NE(reference.at(name).find(": meshes "), std::string::npos) << reference.at(name);
        // Without this check, parts that all drew nothing in 3D would agree with each other and
        // the comparisons below would pass.
        EXPECT_EQ(reference.at(name).find("meshes 0,"), std::string::npos) << reference.at(name);
        tsltest::ExpectDrawnPictures(fs::path(temp_.Host()) / "tessaline" / "Drawn", name, reference.at(name));
        // "tessaline" is left out because its part needs the add-on for its 3D model; drawn alone
        // it gives "meshes 0", as the next test expects.
        for (const std::string mode : {"gdl", "gdl+tessaline"}) {
            // Only the text before "; 2D:" is compared, since the number of hotspots in the plan
            // may differ between the runs.
            EXPECT_EQ(ModelPart(withAddOn[mode][name]), ModelPart(reference.at(name))) << mode;
            EXPECT_EQ(ModelPart(alone[mode][name]), ModelPart(reference.at(name))) << mode << " without the add-on";
            // The plan's own box, hotspots, the part's contour lines and the floor picture in
            // every mode, with the add-on or without.
            static const std::regex plan("; 2D: polygons 1, hotspots [0-9]+, ([0-9]+) contour lines, picture placed");
            // Drawn alone, the plan has exactly 5 hotspots; with the add-on any number is
            // accepted. The captured group is the count of contour lines in both patterns.
            static const std::regex planAlone("; 2D: polygons 1, hotspots 5, ([0-9]+) contour lines, picture placed");
            std::smatch withLines, aloneLines;
            // The match results point into the strings held by the maps, so those strings must
            // stay unchanged until the captured counts have been read. A temporary string could
            // not be searched here.
            ASSERT_TRUE(std::regex_search(withAddOn[mode][name], withLines, plan)) << withAddOn[mode][name];
            ASSERT_TRUE(std::regex_search(alone[mode][name], aloneLines, planAlone)) << alone[mode][name];
            EXPECT_GT(std::stoul(withLines[1].str()), 0u) << mode << " " << name;
            EXPECT_EQ(withLines[1].str(), aloneLines[1].str()) << mode << " " << name;
            tsltest::ExpectDrawnPictures(fs::path(temp_.Host()) / mode / "Drawn", name, withAddOn[mode][name]);
            tsltest::ExpectDrawnPictures(fs::path(temp_.Host()) / mode / "Alone", name, alone[mode][name]);
        }
    }
    tsltest::ExpectTablePreviewUpright(fs::path(temp_.Host()) / "tessaline" / "Drawn" / "table.preview.png");
    EXPECT_NE(reference.at("two_materials").find("materials 2, textures 1,"), std::string::npos)
        << reference.at("two_materials");
}

TEST_F(ScriptDrawingTest, WithoutTheAddOnATessalinePartDrawsItsFallback)
{
    const fs::path work = temp_.Host();
    ChooseSaveMode(work, "tessaline");
    // Besides the parts, this run leaves the installation in the work folder, from which the run
    // without the add-on takes the extension module.
    ASSERT_EQ(ImportAndDraw(work, "Drawn").status, 0);
    const HostRun run = WithoutAddOn(work, "Alone");
    EXPECT_EQ(run.status, 0) << run.output;
    // The installation's extension is loaded; it finds no add-on to reach.
    EXPECT_NE(run.output.find("no add-on loaded; loaded the GDL extension module " +
                              (work / "Install" / "tessaline_GDL_26.gdx").string()),
              std::string::npos)
        << run.output;
    // The 3D result is empty but for the two texts, while the plan is still complete with its
    // outline, 5 hotspots, 4 contour lines and picture. The text is matched up to the line end, so
    // any change in these numbers fails the test.
    EXPECT_NE(run.output.find(
                  "cube: meshes 0, polygons 0, materials 0, textures 0, bounding box empty, texts "
                  "\"Tessaline\" \"(Warning: Tessaline GDL addon not loaded)\"; 2D: polygons 1, "
                  "hotspots 5, 4 contour lines, picture placed; preview 288×257 picture, floor 1000×1000 picture\n"),
              std::string::npos)
        << run.output;
    // The summary only gives counts; this looks for the shapes in the picture file itself.
    const std::string svg = ReadText(work / "Alone" / "cube.svg");
    EXPECT_NE(svg.find("<polygon points="), std::string::npos) << svg;
    EXPECT_NE(svg.find("<circle "), std::string::npos) << svg;
}

TEST_F(ScriptDrawingTest, ScriptErrorIsReportedWithItsPartScriptLineAndColumnAndFailsTheRun)
{
    struct Damage {
        const char* name;
        uint32_t section;
        const char* line;  // added as the script's last line
        const char* script;
        int column;
        const char* reason;
    };
    // Columns count from 1. In "PEN undefinedPen" the name starts at column 5. "HOTSPOT2 1," is 11
    // characters long, so the value missing after the comma is reported at column 12, just past
    // the end; "parameters _sclX =" has 18 and gives 19 in the same way.
    const Damage damages[] = {
        {"3DSC", HostCode("3DSC"), "PEN undefinedPen", "3D script", 5, "the variable undefinedPen has no value"},
        {"2DSC", HostCode("2DSC"), "HOTSPOT2 1,", "2D script", 12, "a value expected, found the line end"},
        {"VLSC", HostCode("VLSC"), "parameters _sclX =", "parameter script", 19,
         "a value expected, found the line end"},
    };
    for (const Damage& damage : damages) {
        // Every case imports afresh into its own folder, so that only one script is damaged in
        // each run.
        const fs::path work = fs::path(temp_.Host()) / damage.name;
        ASSERT_EQ(ImportAndDraw(work, "Drawn").status, 0);
        const fs::path partPath = PartFile(work, "cube");
        host::LibraryPartFile part;
        ASSERT_TRUE(part.Read(partPath.string()));
        int lines = 0;
        for (host::LibraryPartSection& section : part.sections)
            if (section.type == damage.section) {
                std::string text(section.data.begin(), section.data.end());
                if (!text.empty() && text.back() != '\n') text += "\n";
                for (const char c : text) lines += c == '\n';
                text += damage.line;
                section.data.assign(text.begin(), text.end());
            }
        // Zero means that no section of this type was found or that its script was empty, and then
        // there would be no known line to expect.
        ASSERT_GT(lines, 0) << damage.name;
        ASSERT_TRUE(part.Write(partPath.string()));

        const HostRun run = WithAddOn(work, "--evaluate '" + (work / "Damaged").string() + "'");
        EXPECT_EQ(run.status, 1) << damage.name << "\n" << run.output;
        // With 40 lines before the damage, the first case expects "evaluation: cube: 3D
        // script:41:5: the variable undefinedPen has no value".
        const std::string place = "evaluation: cube: " + std::string(damage.script) + ":" + std::to_string(lines + 1) +
                                  ":" + std::to_string(damage.column) + ": " + damage.reason + "\n";
        EXPECT_NE(run.output.find(place), std::string::npos) << place << "\n" << run.output;
        // The leading line end ties the search to the start of a line, where the summary of a
        // drawn part begins.
        EXPECT_EQ(run.output.find("\ncube: meshes"), std::string::npos) << run.output;
        // The other parts are still drawn.
        EXPECT_NE(run.output.find("\ntable: meshes"), std::string::npos) << run.output;
    }
}

TEST_F(ScriptDrawingTest, WithoutAnAddOnOnlyALibraryIsDrawn)
{
    const fs::path work = temp_.Host();
    // Status 2 stands for a command refused for want of an add-on, whereas a drawing that was
    // tried and failed ends with 1, as below.
    for (const std::string arguments : {"", "--menus --evaluate Drawn", "--batch-import model.obj --evaluate Drawn"}) {
        const HostRun run = tsltest::RunHostProgram("--work '" + work.string() + "' " + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("no add-on library given"), std::string::npos) << arguments << "\n" << run.output;
    }
    // An empty library, with no installation to take an extension from, is a failed drawing.
    const HostRun run = WithoutAddOn(work, "Drawn");
    // The folder is the one the refused runs were given, so this also shows that they left neither
    // parts nor an installation behind.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no add-on loaded; no GDL extension module in "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("evaluation: the library holds no parts"), std::string::npos) << run.output;
}

}  // namespace
