// The host program run as a user runs it: start, menus on request, a scripted command,
// alerts printed and answered, a batch import drawn back, and a clean stop; its folders
// and the add-on's debug output stay under its working folder, off the terminal.
#include "platform/host/AddOnInterface.h"
#include "platform/standin/LibraryPartFile.h"
#include "tests/common/TempFolder.h"
#include "tests/tools/DrawnPictures.h"
#include "tests/tools/HostProcess.h"
#include "tests/tools/SnapshotPixels.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using tsltest::HostRun;
using tsltest::PixelAt;

// Runs the host program as a child process and judges it by its exit status, its terminal text and
// the files it leaves. Start puts the working folder before a test's arguments and the add-on
// library after them, and hands the line to the shell through RunHostProgram. A test first writes
// its model, script or flag file into the folder and then starts the program. Runs within one test
// share that folder, so a part imported by one run is what a later run with --evaluate draws. The
// damage tests use this: they import, alter the stored part's sections through LibraryPartFile,
// and evaluate again. Snapshot tests decode the pictures and look for frames and dark text by
// pixel colour.
class HostProgramTest : public ::testing::Test {
protected:
    // The run's output is what its terminal shows: standard output and error.
    HostRun Start(const std::string& arguments) const
    {
        // The shell splits this line, so every path stands in single quotes; tests must quote the
        // paths in their arguments likewise, as some folder names here hold spaces.
        return tsltest::RunHostProgram("--work '" + work_.string() + "' " + arguments + " '" + TSL_ADDON_DIR +
                                       "/tessaline_26.so'");
    }

    // Must be declared before work_: members are initialised in the order of declaration, and
    // work_ asks temp_ for its folder. The test framework builds a new fixture for each test, so
    // tests share no folder.
    tsltest::TempFolder temp_;
    fs::path work_ = temp_.Host();
};

TEST_F(HostProgramTest, MenusOnRequestShowWhatTheAddOnRegistered)
{
    const HostRun run = Start("--menus");
    EXPECT_EQ(run.status, 0) << run.output;
    // Each text is looked for on its own, so the order in which the program prints them is not
    // checked here.
    for (const char* text :
         {"interface 0x1A0001, host version 26000", "CheckEnvironment: 2", "  name: Tessaline", "menus:\n",
          "\"Tessaline Editor...\"", "> \"Detail Level (AC)\"", "1 [x] \"Full\"",
          "10 {3A61F0C2-7D94-4B2E-9C15-6E0F28B3D7A1}", "palettes left registered: 0", "stopped cleanly"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // Printed once: not again after the stop.
    EXPECT_EQ(run.output.find("menus:\n", run.output.find("menus:\n") + 1), std::string::npos) << run.output;
    // Installed as laid out: the add-on with its resources and GDL extension, and the
    // loader plug-ins' and assets' folders.
    for (const char* file : {"tessaline_26.so", "tessaline_26.grc", "tessaline_GDL_26.gdx"})
        EXPECT_TRUE(fs::is_regular_file(work_ / "Install" / file)) << file;
    for (const char* folder : {"plugins", "assets/icon", "assets/preview"})
        EXPECT_TRUE(fs::is_directory(work_ / "Install" / folder)) << folder;
    EXPECT_TRUE(fs::is_regular_file(work_ / "Documents" / "Tessaline" / "Tessaline.VO26.PREFS"));
    // The bridge file went with the unloaded add-on.
    EXPECT_TRUE(fs::is_empty(work_ / "Documents" / "Tessaline" / "temp"));
}

TEST_F(HostProgramTest, PlainRunPrintsItsOwnLinesAndLogsTheDebugOutput)
{
    const HostRun run = Start("");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string log = (work_ / "debug-output.log").string();
    // The whole output is compared, not searched. RunHostProgram merges standard error into it, so
    // a single stray line from a library or the add-on on either stream fails the test.
    EXPECT_EQ(run.output, "loaded " + (work_ / "Install" / "tessaline_26.so").string() +
                              " (interface 0x1A0001, host version 26000); its debug output goes to " + log +
                              "\nstopped cleanly\n");
    // The Vulkan loader's messages of the start-up went to the log.
    std::ifstream in(log);
    // Reads the log to its end, white space included. If the log could not be opened the string is
    // empty and the search below fails.
    const std::string logged((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(logged.find("VULKAN: "), std::string::npos) << logged;
}

TEST_F(HostProgramTest, BatchImportPrintsTheAlertAndEachDrawnPartsSummary)
{
    // One upright face of four corners, 2 wide and 1 high, which the summary must count as one
    // mesh and one polygon. The stream is a temporary, so the file is flushed and closed at the
    // end of this statement, before the program starts to read it.
    std::ofstream(work_ / "square.obj") << "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nf 1 2 3 4\n";
    const HostRun run = Start("--batch-import '" + (work_ / "square.obj").string() + "' --evaluate '" +
                              (work_ / "Drawn").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* text : {"chose menu 32522 item 1 \"Batch Import...\"\n", "Batch Import Finished.",
                             "square: meshes 1, polygons 1,", "stopped cleanly"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // Words of the menu listing, the debug log and the start-up calls; without --menus none of
    // them may reach the terminal.
    for (const char* noise : {"menus:", "VULKAN", "CheckEnvironment", "Initialize"})
        EXPECT_EQ(run.output.find(noise), std::string::npos) << noise << "\n" << run.output;
    EXPECT_TRUE(fs::is_regular_file(work_ / "Drawn" / "square.obj"));
    // Cuts the part's summary out of the output, from its name up to but without the line break,
    // since ExpectDrawnPictures matches the picture sizes at the very end of the text it is given.
    const size_t line = run.output.find("square: meshes");
    ASSERT_NE(line, std::string::npos) << run.output;
    tsltest::ExpectDrawnPictures(work_ / "Drawn", "square",
                                 run.output.substr(line, run.output.find('\n', line) - line));
}

TEST_F(HostProgramTest, PartsWithoutOrWithDamagedPicturesSaySoAndAreStillDrawn)
{
    std::ofstream(work_ / "square.obj") << "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nf 1 2 3 4\n";
    // This run only imports. It leaves the part in the library folder, where the runs below find
    // it with --evaluate alone.
    ASSERT_EQ(Start("--batch-import '" + (work_ / "square.obj").string() + "'").status, 0);
    fs::path partPath;
    // The part may lie in a subfolder, so the whole library is searched by file name. If nothing
    // is found the path stays empty and the asserted Read has to fail the test.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work_ / "Library"))
        if (entry.path().filename() == "square.tlp") partPath = entry.path();
    host::LibraryPartFile original;
    ASSERT_TRUE(original.Read(partPath.string()));
    // One way to spoil the part's pictures and what the run must then say and write. The change is
    // a plain function pointer, so its lambdas cannot capture anything.
    struct Damage {
        const char* name;
        void (*change)(host::LibraryPartSection& preview, host::LibraryPartSection& floor);
        const char* ending;
        const char* printed;  // printed before the summary, or null
        bool previewWritten, floorWritten;
    };
    // The cases are a part with neither picture section, a preview cut short with the floor
    // picture intact, and a floor section of eight wrong bytes with the preview intact. The last
    // two show that one bad picture does not stop the other from being written.
    const Damage damages[] = {
        {"none",
         [](host::LibraryPartSection& preview, host::LibraryPartSection& floor) { preview.type = floor.type = 0; },
         "; no preview picture, no floor picture\n", nullptr, false, false},
        {"cut preview",
         [](host::LibraryPartSection& preview, host::LibraryPartSection&) {
             // Half the data keeps the beginning of the section as it was, so the failure comes
             // from decoding the image and not from a missing image type, which is the third case.
             preview.data.resize(preview.data.size() / 2);
         },
         "; unreadable preview picture, floor ", "evaluation: square: preview picture: it does not decode\n", false,
         true},
        {"floor without type",
         [](host::LibraryPartSection&, host::LibraryPartSection& floor) { floor.data.assign(8, 'x'); },
         ", unreadable floor picture\n",
         "evaluation: square: floor picture: its section does not start with an image type\n", true, false},
    };
    for (const Damage& damage : damages) {
        // Each round starts from a copy of the undamaged part. Without it the zeroed types of the
        // first case would remain, and the search for the sections would fail in the second.
        host::LibraryPartFile part = original;
        host::LibraryPartSection *preview = nullptr, *floor = nullptr;
        // The pointers lead into part.sections and are used only until the part is written; a
        // change may alter a section's fields and bytes but must not add or remove sections.
        for (host::LibraryPartSection& section : part.sections) {
            if (section.type == HostCode("GIFF") && section.subIdent == 0) preview = &section;
            if (section.type == HostCode("GDLP") && section.subIdent == 1) floor = &section;
        }
        ASSERT_TRUE(preview && floor);
        damage.change(*preview, *floor);
        ASSERT_TRUE(part.Write(partPath.string()));
        // Each case draws into a folder of its own, so a picture left by an earlier round cannot
        // upset the checks for which files exist.
        const fs::path drawn = work_ / (std::string("Drawn ") + damage.name);
        const HostRun run = Start("--evaluate '" + drawn.string() + "'");
        EXPECT_EQ(run.status, 0) << damage.name << "\n" << run.output;
        // The first and third endings include the line break and so fix the end of the summary.
        // The second stops after "floor " because the size of the intact picture follows there.
        EXPECT_NE(run.output.find(damage.ending), std::string::npos) << damage.name << "\n" << run.output;
        if (damage.printed) {
            EXPECT_NE(run.output.find(damage.printed), std::string::npos) << damage.name << "\n" << run.output;
        }
        EXPECT_TRUE(fs::is_regular_file(drawn / "square.obj")) << damage.name;
        // Compared with the flag both ways: a picture reported as absent or unreadable must also
        // leave no file behind.
        EXPECT_EQ(fs::exists(drawn / "square.preview.png"), damage.previewWritten) << damage.name;
        EXPECT_EQ(fs::exists(drawn / "square.floor.png"), damage.floorWritten) << damage.name;
    }
}

// A box of 2 by 1 in plan, 1 high.
void WriteBoxObj(const fs::path& path)
{
    // Corners 1 to 4 are the bottom at height 0 and 5 to 8 lie above them at height 1. Every face
    // is wound to point outwards: 1 4 3 2 faces down, for example, and 5 6 7 8 faces up.
    std::ofstream(path) << "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\nv 0 0 1\nv 2 0 1\nv 2 1 1\nv 0 1 1\n"
                           "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
}

size_t Count(const std::string& text, const std::string& what)
{
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST_F(HostProgramTest, ThePartsContourLinesAreDrawnIntoItsPlanAndADamagedDrawingIsReported)
{
    WriteBoxObj(work_ / "box.obj");
    const HostRun run =
        Start("--batch-import '" + (work_ / "box.obj").string() + "' --evaluate '" + (work_ / "Drawn").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // The dot does not match a line break, so all of this must stand in the box's own summary
    // line. The one group captures the number of contour lines.
    static const std::regex counted("box: .*; 2D: polygons 1, hotspots [0-9]+, ([0-9]+) contour lines, picture placed");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, counted)) << run.output;
    const size_t lines = std::stoul(match[1].str());
    EXPECT_GE(lines, 4u) << "the box's outline has four sides";
    std::ifstream svg(work_ / "Drawn" / "box.svg");
    const std::string drawn((std::istreambuf_iterator<char>(svg)), {});
    // The summary's number must equal the lines really drawn. The space in "<line " keeps longer
    // element names that begin the same way out of the count.
    EXPECT_EQ(Count(drawn, "<line "), lines) << drawn;

    fs::path partPath;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work_ / "Library"))
        if (entry.path().filename() == "box.tlp") partPath = entry.path();
    host::LibraryPartFile part;
    ASSERT_TRUE(part.Read(partPath.string()));
    // Records that the section was there to cut. Without this check a part with no such section
    // would be written back unchanged and the next run would test nothing.
    bool cut = false;
    for (host::LibraryPartSection& section : part.sections)
        if (section.type == HostCode("2DDR")) {
            // One missing byte is enough to make the stated number of lines too large for the
            // data. The checks below expect the drawing to be reported and to count 0 lines, not
            // all but the last.
            section.data.resize(section.data.size() - 1);
            cut = true;
        }
    ASSERT_TRUE(cut);
    ASSERT_TRUE(part.Write(partPath.string()));
    const HostRun damaged = Start("--evaluate '" + (work_ / "Damaged").string() + "'");
    EXPECT_EQ(damaged.status, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("evaluation: box: 2D drawing: its line count goes beyond its bytes\n"),
              std::string::npos)
        << damaged.output;
    // The plan picture is still placed and the exit status stays 0: a damaged drawing costs the
    // part its contour lines and nothing else in this part of the summary.
    EXPECT_NE(damaged.output.find(", 0 contour lines, picture placed"), std::string::npos) << damaged.output;
}

TEST_F(HostProgramTest, PartWithADamagedStoredSceneIsDrawnAsFarAsItWasReadAndMarkedDamaged)
{
    std::ofstream(work_ / "square.obj") << "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nf 1 2 3 4\n";
    ASSERT_EQ(Start("--batch-import '" + (work_ / "square.obj").string() + "'").status, 0);
    fs::path partPath;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work_ / "Library"))
        if (entry.path().filename() == "square.tlp") partPath = entry.path();
    host::LibraryPartFile part;
    ASSERT_TRUE(part.Read(partPath.string()));
    bool cut = false;
    for (host::LibraryPartSection& section : part.sections)
        if (section.type == HostCode("tscu")) {
            section.data.resize(section.data.size() - 3);  // into the scene's own members record
            cut = true;
        }
    ASSERT_TRUE(cut);
    ASSERT_TRUE(part.Write(partPath.string()));

    const HostRun run = Start("--evaluate '" + (work_ / "Drawn").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // The cut is at the end of the section, after the mesh, so the summary still counts one mesh
    // and one polygon beside the damage mark and the report.
    for (const char* text :
         {"square (damaged): meshes 1, polygons 1,", "report: The library part \"square\" holds a damaged scene: "})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

TEST_F(HostProgramTest, PartsAreNotDrawnWithoutTheGdlExtensionModule)
{
    // An installation of the add-on alone, without its GDL extension beside it.
    const fs::path bare = work_ / "bare";
    // The extension module is left out of the copy below on purpose; the message expected later
    // names the path in this folder where it was looked for.
    fs::create_directories(bare);
    for (const char* file : {"tessaline_26.so", "tessaline_26.grc"})
        fs::copy_file(fs::path(TSL_ADDON_DIR) / file, bare / file);
    std::ofstream(work_ / "square.obj") << "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nf 1 2 3 4\n";
    // Start is not used here because it always ends the line with the add-on in TSL_ADDON_DIR,
    // while this run must load the copy in the bare folder.
    const HostRun run =
        tsltest::RunHostProgram("--work '" + work_.string() + "' --install '" + bare.string() + "' --batch-import '" +
                                (work_ / "square.obj").string() + "' --evaluate '" + (work_ / "Drawn").string() +
                                "' '" + (bare / "tessaline_26.so").string() + "'");
    const std::string& output = run.output;
    // A run that starts but cannot do what was asked ends with 1; command lines and scripts that
    // cannot be read end with 2.
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("evaluation: no GDL extension " + (bare / "tessaline_GDL_26.gdx").string() + "\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("square: meshes"), std::string::npos) << output;
}

TEST_F(HostProgramTest, ScriptChoosesMenusAndTheNextRunKeepsTheLevel)
{
    // A line beginning with # is a comment. The menu line gives the menu's number and then the
    // item's, and the answer line is for the alert that follows.
    std::ofstream(work_ / "script") << "# detail level: schematic\nmenu 32512 3\nanswer 1\n";
    HostRun run = Start("--script '" + (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("chose menu 32512 item 3 \"Schematic\"\n"), std::string::npos) << run.output;
    // The second run chooses nothing itself, so the mark on item 3 can only come from what the
    // first run stored in the shared working folder. In a fresh folder the mark is on item 1,
    // "Full".
    run = Start("--menus");
    EXPECT_NE(run.output.find("3 [x] \"Schematic"), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, ScriptedUserLinesRunBetweenCommandsAndSnapshotsGoToTheirFolder)
{
    // No command of the add-on leaves a dialog open here, so the snapshot folder is made and
    // stays empty; the user's lines are read and carried out without a dialog to take them.
    std::ofstream(work_ / "script") << "wait 10\nmenu 32512 3\nanswer 1\nclick OK in Nothing\nkey 13\n";
    HostRun run =
        Start("--snapshot '" + (work_ / "shots").string() + "' --script '" + (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_directory(work_ / "shots"));
    EXPECT_TRUE(fs::is_empty(work_ / "shots"));
    // The 3 is taken as the item, which leaves no number after it. The script is refused with
    // status 2, and the message quotes the line.
    std::ofstream(work_ / "bad") << "wheel 3\n";
    run = Start("--script '" + (work_ / "bad").string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("cannot read \"wheel 3\" (\"wheel 3\": needs a number after the item)"),
              std::string::npos)
        << run.output;
}

// ARGB of a pixel of a decoded picture, whose rows run bottom to top.
int DarkPixelsIn(GSPixMapHandle map, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Only the blue byte is tested, which is enough for the grey dialogs: the button frame's 0xAD
    // and the lighter faces are not below 0x60, so just the text counts. The right column and the
    // bottom row are left out of the box.
    int dark = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if ((PixelAt(map, x, y) & 0xFF) < 0x60) ++dark;
    return dark;
}

TEST_F(HostProgramTest, ASnapshotAtAnAlertsAnswerShowsItsTextsAndItsButton)
{
    std::ofstream(work_ / "script") << "answer 1\n";
    const fs::path cube = fs::path(TSL_TEST_DATA) / ".." / ".." / "resources" / "samples" / "cube.obj";
    const fs::path shots = work_ / "shots";
    const HostRun run = Start("--batch-import '" + cube.string() + "' --snapshot '" + shots.string() + "' --script '" +
                              (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<fs::path> alerts;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with("-Tessaline_-_Batch_Import.png")) alerts.push_back(entry.path());
    // Exactly one picture is required, so the pixel checks below cannot be made on a different
    // alert.
    ASSERT_EQ(alerts.size(), 1u) << run.output;
    EXPECT_NE(run.output.find("snapshot " + alerts[0].string() + "\n"), std::string::npos) << run.output;

    const GX::Image image(IO::Location(GS::UniString::FromUtf8(alerts[0].string())));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    ASSERT_NE(map, nullptr) << alerts[0];
    const int32_t width = GXGetGSPixMapWidth(map), height = GXGetGSPixMapHeight(map);
    EXPECT_GE(width, 300);
    EXPECT_LE(width, 600);
    ASSERT_GT(height, 60);
    // Its one button, "OK", stands at the bottom right: up a column inside it from the bottom
    // come the face, the button's frame, its face and its frame again.
    constexpr uint32_t kFace = 0xFFF0F0F0, kButtonFrame = 0xFFADADAD, kButtonFace = 0xFFE1E1E1;
    // 20 pixels in from the right edge passes through the button but beside its caption, so the
    // walk upwards meets plain face between the two frames.
    const int32_t column = width - 20;
    int32_t bottom = height - 1, top = 0;
    EXPECT_EQ(PixelAt(map, column, bottom), kFace);
    while (bottom > 0 && PixelAt(map, column, bottom) != kButtonFrame) --bottom;
    // Stops at the first pixel that is not button face; the assertion after it then demands that
    // this is the upper frame and not something drawn inside the button.
    for (top = bottom - 1; top > 0 && PixelAt(map, column, top) == kButtonFace; --top) {
    }
    ASSERT_EQ(PixelAt(map, column, top), kButtonFrame) << "x " << column << " y " << top;
    EXPECT_GE(bottom - top, 20);
    // Along its middle row from the right edge: the face, the right and then the left frame.
    const int32_t middle = (top + bottom) / 2;
    int32_t right = width - 1, left = 0;
    EXPECT_EQ(PixelAt(map, right, middle), kFace);
    while (right > 0 && PixelAt(map, right, middle) != kButtonFrame) --right;
    // Unlike the walk up the column, this one crosses the caption, so it must pass over any colour
    // until it meets the frame.
    for (left = right - 1; left > 0 && PixelAt(map, left, middle) != kButtonFrame; --left) {
    }
    // Both frames count towards the width: a right frame at 380 and a left one at 301 give exactly
    // 80.
    EXPECT_GE(right - left + 1, 80);
    EXPECT_GT(left, width / 2);
    // The box starts one pixel inside the left and upper frames and ends before the right and
    // lower ones, so it covers the inside of the button alone.
    EXPECT_GT(DarkPixelsIn(map, left + 1, top + 1, right, bottom), 20);  // "OK"
    // Above it the large text, "Batch Import Finished." (the report of an import that wrote
    // every file is empty), with a bare margin at the left.
    EXPECT_GT(DarkPixelsIn(map, 0, 0, width, 30), 100);
    EXPECT_EQ(DarkPixelsIn(map, 0, 0, 8, height), 0);
    // Covers everything left of the button from its upper edge down; the caption of another button
    // there would show as dark pixels.
    EXPECT_EQ(DarkPixelsIn(map, 0, top, left, height), 0);  // no second button
    GXDeleteGSPixMap(map);
}

// A model of two materials whose textures are missing, in the run's folder: importing it
// asks about each texture in the add-on's own alert, unless the user says "No to All".
fs::path ModelWithTwoMissingTextures(const fs::path& folder)
{
    const fs::path model = folder / "model";
    fs::create_directories(model);
    // The material file names two textures that are never created, which is what makes the import
    // ask.
    std::ofstream(model / "two.mtl") << "newmtl wood\nKd 1 1 1\nmap_Kd wood.tga\nnewmtl stone\nKd 1 1 1\n"
                                        "map_Kd stone.tga\n";
    // A square of 100 by 100 split along its diagonal, one triangle for each material, so both
    // materials, and with them both missing textures, are in use.
    std::ofstream(model / "two.obj") << "mtllib two.mtl\no two\nv 0 0 0\nv 100 0 0\nv 100 100 0\nv 0 100 0\n"
                                        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl wood\nf 1/1 2/2 3/3\n"
                                        "usemtl stone\nf 1/1 3/3 4/4\n";
    return model / "two.obj";
}

// The script's file line names the model as the host's file dialog would: "\" paths.
std::string HostPathOf(const fs::path& path)
{
    std::string text = path.string();
    // For example /tmp/model/two.obj becomes \tmp\model\two.obj.
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

TEST_F(HostProgramTest, TheAddOnsOwnDialogsAreAnsweredByTheScriptedUserAndPainted)
{
    const std::string model = HostPathOf(ModelWithTwoMissingTextures(work_));
    // The same import answered in two ways: one click that covers all textures, or one click for
    // each question.
    const struct {
        const char* clicks;
        size_t warnings;  // texture questions the add-on asked
    } cases[] = {
        {"click No to All in Tessaline - WARNING\n", 1},  // the add-on asks no more
        {"click No\nclick 2\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        const fs::path shots = work_ / "shots";
        // Pictures of the previous case would be counted with this one's, so the folder is emptied
        // first.
        fs::remove_all(shots);
        fs::remove_all(work_ / "Library");  // a part of the same name would be skipped
        // The add-on's open dialog takes the script's file line; its alerts take the clicks.
        std::ofstream(work_ / "script") << "menu 32522 1\nfile " << model << "\n" << c.clicks;
        const HostRun run = Start("--snapshot '" + shots.string() + "' --script '" + (work_ / "script").string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        size_t warnings = 0;
        // The first hit must carry the missing-texture text; the search then goes on by the
        // alert's title alone, one character further each time, until no more is found.
        for (size_t at = run.output.find("alert (warning) \"Tessaline - WARNING\"\n    Texture file can not be found");
             at != std::string::npos; at = run.output.find("alert (warning) \"Tessaline - WARNING\"", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warnings) << run.output;
        EXPECT_NE(run.output.find("alert (information) \"Tessaline - Batch Import\""), std::string::npos) << run.output;

        // Each question was painted while the user's click on it was seen, and named on the terminal.
        std::vector<fs::path> pictures;
        for (const fs::directory_entry& entry : fs::directory_iterator(shots))
            if (entry.path().filename().string().ends_with("-Tessaline_-_WARNING.png"))
                pictures.push_back(entry.path());
        // As many pictures as questions. A folder is listed in no fixed order, so the first entry
        // may show either question, and the checks below hold for both.
        ASSERT_EQ(pictures.size(), c.warnings) << run.output;
        EXPECT_NE(run.output.find("snapshot " + pictures[0].string() + "\n"), std::string::npos) << run.output;
        const GX::Image image(IO::Location(GS::UniString::FromUtf8(pictures[0].string())));
        GSPixMapHandle map = image.ToGSPixMapHandle();
        ASSERT_NE(map, nullptr) << pictures[0];
        // Its three buttons stand in a row at the bottom: along their middle row come three
        // pairs of button frames, each pair with dark pixels of a caption between.
        constexpr uint32_t kButtonFrame = 0xFFADADAD;
        const int32_t width = GXGetGSPixMapWidth(map), height = GXGetGSPixMapHeight(map);
        // Climbs from the bottom edge to the lower frame of the rightmost button.
        int32_t bottom = height - 1;
        while (bottom > 0 && PixelAt(map, width - 20, bottom) != kButtonFrame) --bottom;
        // Keeps the rows used below inside the picture: with the frame at 41 or lower down, the
        // middle row is at least 29 and the caption box starts no higher than 23.
        ASSERT_GT(bottom, 40);
        const int32_t middle = bottom - 12;
        // Notes only the column where a run of frame colour begins, so a frame several pixels
        // thick counts once. Three buttons with two sides each give six entries.
        std::vector<int32_t> frames;
        for (int32_t x = 0; x < width; ++x)
            if (PixelAt(map, x, middle) == kButtonFrame && (x == 0 || PixelAt(map, x - 1, middle) != kButtonFrame))
                frames.push_back(x);
        ASSERT_EQ(frames.size(), 6u) << pictures[0];
        // Entries 0 and 1 bound the first button, 2 and 3 the second, 4 and 5 the third; dark
        // pixels are counted between the two sides, in the twelve rows around the middle.
        for (size_t i = 0; i < frames.size(); i += 2)
            EXPECT_GT(DarkPixelsIn(map, frames[i] + 1, middle - 6, frames[i + 1], middle + 6), 5) << "button " << i / 2;
        GXDeleteGSPixMap(map);
    }
}

TEST_F(HostProgramTest, ContextMenusArePrintedAndAnsweredByTheirPicks)
{
    // The developer's "Extra..." menu offers its pop-up menu.
    fs::create_directories(work_ / "Documents" / "Tessaline");
    // Opening the stream creates the file, which stays empty; its presence is enough to bring up
    // the pop-up menu.
    std::ofstream(work_ / "Documents" / "Tessaline" / "tsl_developer_b.flag") << "";
    // The menu is opened twice but only one pick is given, so the second pop-up finds no answer
    // and must be printed as dismissed.
    std::ofstream(work_ / "script") << "menu 32514 1\npick Open V1 Mode\nmenu 32514 1\n";
    const HostRun run = Start("--script '" + (work_ / "script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // The later searches start from this place, so the alert and the dismissed menu have to come
    // after the pick.
    const size_t first = run.output.find("context menu at (0, 0)\n    Open V1 Mode\n    picked \"Open V1 Mode\"");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("V1 mode was not built into the plugin!", first), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Open V1 Mode\n    dismissed", first), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, RefusedMenuIsReportedAndLaterMenusAreMissing)
{
    const HostRun run = Start("--menus --refuse-menu 32504");
    // The refusal ends the run with 1, and the menu listing asked for by --menus must lack the
    // entry that would have been registered later.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("RegisterInterface: 0x81060001"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Preferences..."), std::string::npos) << run.output;
}

TEST_F(HostProgramTest, OtherApplicationDoesNotLoadTheAddOn)
{
    const HostRun run = Start("--app-code 2");
    // An add-on that declines this host is a normal outcome, so the status is 0, and the run must
    // stop before it reaches the registration.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the add-on does not load in this host (CheckEnvironment: 0)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("RegisterInterface"), std::string::npos);
}

TEST_F(HostProgramTest, BadCommandLinesAndScriptsAreRefused)
{
    // A menu line needs an item number after the menu's, as in "menu 32512 3".
    std::ofstream(work_ / "bad") << "menu 32512\n";
    const std::vector<std::string> commandLines = {"--menu 32512", "--answer 7", "--frobnicate 1",
                                                   "--script '" + (work_ / "bad").string() + "'",
                                                   "--script '" + (work_ / "missing").string() + "'"};
    // Whether the fault is in an option, in a script's text or in a script file that does not
    // exist, the result is the same: status 2 and the usage text.
    for (const std::string& arguments : commandLines) {
        const HostRun run = Start(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: tessaline_host"), std::string::npos) << arguments << "\n" << run.output;
    }
}

TEST_F(HostProgramTest, HelpPrintsTheUsageAndStops)
{
    const HostRun run = Start("--help");
    EXPECT_EQ(run.status, 0) << run.output;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that nothing was printed before the usage.
    EXPECT_EQ(run.output.rfind("usage: tessaline_host [options] <add-on library>\n", 0), 0u) << run.output;
    for (const char* text : {"--menus", "--batch-import", "WORK/debug-output.log",
                             "\n       tessaline_host [--work DIR] [--library DIR] [--install DIR] --evaluate DIR\n"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // A normal run lays the add-on out in this folder; asking for help must end before that
    // happens.
    EXPECT_FALSE(fs::exists(work_ / "Install"));
}

}  // namespace
