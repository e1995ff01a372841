// The browser's example script of the host program, run as its comment tells a user to run
// it: the samples folder added to the browser palette, the cube opened from the list in the
// editor, and the preferences dialog. Its pictures are read by regions: the cube's cell shows
// its rendered thumbnail, the other model's cell the model icon's picture and the parent
// entry its own; the thumbnail is cached under the data folder; the preferences dialog shows
// the chosen section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/io/Location.h"
#include "tests/common/TempFolder.h"
#include "tests/tools/HostProcess.h"
#include "tests/tools/SnapshotPixels.h"

namespace {

namespace fs = std::filesystem;

// The last picture whose name ends so.
fs::path LastPicture(const fs::path& shots, const std::string& ending)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with(ending)) found.push_back(entry.path());
    return found.empty() ? fs::path() : *std::max_element(found.begin(), found.end());
}

// The dialog picture's stand-in for an icon resource: a square of a colour of its id's own.
uint32_t IconColour(int16_t id)
{
    const uint32_t mixed = static_cast<uint32_t>(id) * 2654435761u;
    return 0xFF000000u | (((mixed >> 8) & 0x7F7F7Fu) + 0x303030u);
}

class Picture {
public:
    explicit Picture(const fs::path& path) : image_(IO::Location(GS::UniString::FromUtf8(path.string())))
    {
        map_ = image_.ToGSPixMapHandle();
    }
    ~Picture() { GXDeleteGSPixMap(map_); }
    bool Read() const { return map_ != nullptr; }
    // The pixels of the box that pass the test.
    template <class Test>
    int Count(int32_t left, int32_t top, int32_t right, int32_t bottom, Test test) const
    {
        int found = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) found += test(tsltest::PixelAt(map_, x, y)) ? 1 : 0;
        return found;
    }

private:
    GX::Image image_;
    GSPixMapHandle map_ = nullptr;
};

TEST(ExampleScript, BrowsesTheSamplesOpensTheCubeFromTheListAndShowsThePreferences)
{
    const tsltest::TempFolder temp;
    const fs::path work = temp.Host(), shots = work / "shots";
    const fs::path top = fs::weakly_canonical(fs::path(TSL_TEST_DATA) / ".." / "..");
    const tsltest::HostRun run =
        tsltest::RunHostProgram("--work '" + work.string() + "' --snapshot '" + shots.string() + "' --script '" +
                                    (top / "tools" / "host" / "examples" / "browse-and-preferences.script").string() +
                                    "' '" + TSL_ADDON_DIR + "/tessaline_26.so'",
                                "cd '" + top.string() + "' && env -u DISPLAY ");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("chose menu 32504 item 1 \"Browser...\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("chose menu 32506 item 1 \"Preferences...\"\n"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("stopped cleanly\n")) << run.output;
    // The MD5 digest of "resources\samples", the folder as it was added.
    EXPECT_TRUE(fs::exists(work / "Documents" / "Tessaline" / "Thumbnails" / "f0d57979b06f331eaa0a57540eb8c917" /
                           "cube.obj.png"))
        << "the thumbnail the editor rendered is cached";
    EXPECT_FALSE(LastPicture(shots, "-Tessaline.png").empty()) << "the editor palette opened with the cube";

    const fs::path browser = LastPicture(shots, "-Tessaline_-_Browser.png");
    ASSERT_FALSE(browser.empty()) << run.output;
    const Picture palette(browser);
    ASSERT_TRUE(palette.Read()) << browser;
    // The list's cells of 85 x 115 (the thumbnail size of 75 pixels) start inside its frame,
    // below the options' caption and the path: ". .", cube.obj, table.gltf. The middle of
    // each cell's image is sampled.
    constexpr int32_t kListLeft = 7, kListTop = 43, kCell = 85, kImage = 75, kMargin = 5, kSample = 40;
    auto sample = [&](int cell, auto test) {
        const int32_t left = kListLeft + cell * kCell + kMargin + (kImage - kSample) / 2;
        const int32_t y = kListTop + kMargin + (kImage - kSample) / 2;
        return palette.Count(left, y, left + kSample, y + kSample, test);
    };
    const int all = kSample * kSample;
    const uint32_t face = 0xFFF0F0F0u;
    EXPECT_EQ(sample(0, [](uint32_t p) { return p == IconColour(519); }), all) << "the parent entry's icon " << browser;
    EXPECT_EQ(sample(2, [](uint32_t p) { return p == IconColour(546); }), all) << "table.gltf has no thumbnail yet";
    EXPECT_LT(sample(1, [&](uint32_t p) { return p == face || p == IconColour(546); }), all / 4)
        << "cube.obj's thumbnail is no background and no icon";
    EXPECT_GT(
        sample(1, [](uint32_t p) { return ((p >> 16) & 0xFF) > 120 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70; }),
        all / 8)
        << "the cube's red sides";

    const fs::path preferences = LastPicture(shots, "-Tessaline_-_Preferences.png");
    ASSERT_FALSE(preferences.empty()) << run.output;
    const Picture dialog(preferences);
    ASSERT_TRUE(dialog.Read()) << preferences;
    // The section list at the left, its third row ("Loaders") chosen.
    EXPECT_GT(dialog.Count(6, 46, 130, 64, [](uint32_t p) { return p == 0xFF0078D7u; }), 1000) << preferences;
    EXPECT_EQ(dialog.Count(6, 6, 130, 44, [](uint32_t p) { return p == 0xFF0078D7u; }), 0) << preferences;
}

}  // namespace
