// The debug panel and the triangle counts: the version texts, the sample count labels, the
// view's activity and focus, the messages, the picking figures and the shell's facts among
// the panel's values; outside texts that look like tags or placeholders drawn as they are;
// the triangle block's values, visible lines and colour; and both drawn over a box scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/view/MeshViewFixture.h"
#include "tests/view/OverlayWidgetFixture.h"
#include "view/DiagnosticWidgets.h"
#include "view/ShellFacts.h"
#include "vulkan/TaggedTextLayout.h"

namespace {

using tegl::Widget_DebugInfo;
using tegl::Widget_TriangleInfo;

// The debug panel's values by their place in its template.
enum DebugValue : size_t {
    // The numbers follow the order of the template's placeholders, and the gaps, such as 6 or 10
    // to 25, are values no test here reads. Adding or removing a placeholder shifts each number
    // after it.
    kInstanceVersion = 0,
    kDeviceName = 1,
    kApiVersion = 2,
    kWarnings = 3,
    kErrors = 4,
    kLastMessage = 5,
    kViewStatus = 7,
    kFocus = 8,
    kAntialias = 9,
    kScenesOpened = 26,
    kScenesLibrary = 27,
    kScannedId = 46,
    kWorldPos = 48,
    kScreenPos = 49,
    kUpdateSeconds = 52,
    // One more than the last place, 52, as places count from 0; Values() holds the panel to this
    // count.
    kValueCount = 53,
};

TEST(DiagnosticTexts, VulkanVersionsReadMajorMinorPatch)
{
    struct Case {
        uint32_t version;
        std::string text;
    };
    // The major number is what remains above bit 22, the minor takes ten bits from bit 12 and the
    // patch the low twelve. With all bits set this gives 1023, 1023 and 4095, so the top bits are
    // read as part of the major number.
    const Case cases[] = {
        {(1u << 22) | (3u << 12) | 250u, "1.3.250"},
        {1u << 22, "1.0.0"},
        {(1u << 22) | (2u << 12), "1.2.0"},
        {0xFFFFFFFFu, "1023.1023.4095"},
        {0u, "0.0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(tegl::VulkanVersionText(c.version), c.text) << c.version;
}

TEST(DiagnosticTexts, SampleCountsAreLabelledOffToSixteen)
{
    const tclass::EnumTable& table = Widget_DebugInfo::SampleCountLabels();
    const std::vector<std::string> labels{"Off", "2x", "4x", "8x", "16x"};
    ASSERT_EQ(table.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // The index is the power of two of the sample count: index 3 is 8x. Index 0, a single
        // sample, reads Off.
        const tclass::EnumEntry* entry = Widget_DebugInfo::SampleCountLabelAt(table, static_cast<int32_t>(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->label, labels[i]);
    }
    for (const int32_t outside : {-1, 5, 1000})
        EXPECT_EQ(Widget_DebugInfo::SampleCountLabelAt(table, outside), nullptr) << outside;
    // Comparing addresses shows that a second call returns the same table, so entry pointers taken
    // from it stay usable between calls.
    EXPECT_EQ(&Widget_DebugInfo::SampleCountLabels(), &table) << "built once";
}

TEST(DiagnosticTexts, TheTriangleBlockShowsTheShareTheSelectionAndTheVisibleCount)
{
    struct Case {
        uint32_t visible, selected, full;
        std::vector<std::string> values;
        tegl::LineMask lines;
    };
    // The share is visible / full in percent, 500 of 2000 being 25.0, and a full count of 0 gives
    // 0.0 instead of a division by zero. The share line shows when visible and full differ, the
    // selection line when something is selected, and the last line when something is visible.
    const Case cases[] = {
        {500, 0, 2000, {"25.0", "0", "500"}, {true, false, true}},
        {2000, 7, 2000, {"100.0", "7", "2000"}, {false, true, true}},
        {0, 0, 0, {"0.0", "0", "0"}, {false, false, false}},
        {1, 1, 3, {"33.33", "1", "1"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        // Slot 0 holds the visible, slot 2 the selected and slot 3 the full triangle count.
        const uint32_t stats[8] = {c.visible, 0, c.selected, c.full, 0, 0, 0, 0};
        EXPECT_EQ(Widget_TriangleInfo::TriangleValues(stats), c.values) << c.visible << " of " << c.full;
        EXPECT_EQ(Widget_TriangleInfo::TriangleLines(stats), c.lines) << c.visible << " of " << c.full;
    }
    const uint32_t stats[8] = {0, 11, 0, 0, 100, 200, 300, 400};
    // Slots 4 to 7 come first and slot 1 last, each multiplied by the second argument: 100 * 3 =
    // 300 and 11 * 3 = 33.
    EXPECT_EQ(Widget_TriangleInfo::GeometryValues(stats, 3),
              (std::vector<std::string>{"300", "600", "900", "1200", "33"}));
    const uint8_t bytes[3] = {1, 0, 2};
    // A byte other than 0 becomes true, so 2 counts like 1, and an empty range gives an empty
    // mask.
    EXPECT_EQ(tegl::ToBitVector(bytes, bytes + 3), (tegl::LineMask{true, false, true}));
    EXPECT_TRUE(tegl::ToBitVector(bytes, bytes).empty());
}

TEST(DiagnosticTexts, TheBlockTurnsRedAboveTheBudget)
{
    const float background[3] = {0.2f, 0.5f, 0.9f};
    struct Case {
        uint32_t visible;
        int32_t budget;
        bool red;
    };
    // Only a count above the budget is red; 100000 against 100000 is not. The budget is signed:
    // turned into an unsigned number, -1 would become 4294967295 and 5 would no longer exceed it.
    const Case cases[] = {
        {100000, 100000, false}, {100001, 100000, true}, {0, 100000, false}, {1, 0, true}, {5, -1, true},
    };
    for (const Case& c : cases) {
        const tvect::V4<float> colour = Widget_TriangleInfo::TextColour(c.visible, c.budget, background);
        if (c.red) {
            EXPECT_EQ(colour, (tvect::V4<float>{1.0f, 0.2f, 0.2f, 1.0f})) << c.visible << " / " << c.budget;
        } else {
            // Within the budget each channel is moved 0.499 away from the background's: 0.2 goes
            // up to 0.699, while 0.5 and 0.9 go down to 0.001 and 0.401. The text thus stands out
            // from the background.
            EXPECT_NEAR(colour.x, 0.699f, 1e-6f);
            EXPECT_NEAR(colour.y, 0.001f, 1e-6f);
            EXPECT_NEAR(colour.z, 0.401f, 1e-6f);
            EXPECT_EQ(colour.w, 1.0f);
        }
    }
}

// Records the runs a tagged text draws.
class RunRecorder : public tegl::TextRunPainter {
public:
    // Keeps the text and returns the position moved right by the run's width, so the layout can go
    // on from there without a font. At 6 units a byte, a run of three bytes moves it by 18.
    tvect::V2f DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t) override
    {
        runs.push_back(text);
        return position + tvect::V2f{TextWidth(text, 0), 0.0f};
    }
    float TextWidth(const std::string& text, int32_t) override { return 6.0f * static_cast<float>(text.size()); }
    tvect::V2f TextCursor() const override { return cursor; }
    void SetTextCursor(tvect::V2f at) override { cursor = at; }
    tvect::V4<float> TextColor() const override { return colour; }
    void SetTextColor(tvect::V4<float> c) override { colour = c; }
    std::vector<std::string> runs;
    tvect::V2f cursor{0.0f, 0.0f};
    tvect::V4<float> colour{0.0f, 0.0f, 0.0f, 1.0f};
};

// Tests here write to the installed shell facts and to the device's name, so the fixture keeps a
// copy of both and puts them back afterwards, whatever the test did or where it stopped.
class DebugPanel : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        OverlayWidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        factsBefore = tegl::InstalledShellFacts();
        std::memcpy(nameBefore, vulkan->device.properties.deviceName, sizeof nameBefore);
    }
    void TearDown() override
    {
        // The name goes back before the base is torn down, while the device is still there. After
        // a skipped set-up there may be no device, hence the check.
        if (vulkan) std::memcpy(vulkan->device.properties.deviceName, nameBefore, sizeof nameBefore);
        tegl::InstalledShellFacts() = factsBefore;
        OverlayWidgetTest::TearDown();
    }
    std::vector<std::string> Values()
    {
        std::vector<std::string> values = Widget_DebugInfo::Values(*view);
        EXPECT_EQ(values.size(), kValueCount);
        // A wrong count is reported above but does not stop the test; the resize keeps indexing by
        // DebugValue inside the vector even then.
        values.resize(kValueCount);
        return values;
    }

    tegl::ShellFacts factsBefore;
    char nameBefore[VK_MAX_PHYSICAL_DEVICE_NAME_SIZE] = {};
};

TEST_F(DebugPanel, TheViewsActivityFocusAndSamplesReadAsWords)
{
    struct Case {
        int32_t pointerInside, mouseState;
        int16_t samples;
        std::string status, antialias;
    };
    // A mouse state of 2 reads Drag&Drop wherever the pointer is; with state 0 the pointer decides
    // between Active and Passive. The samples are an index into the labels, so 3 reads 8x, while 5
    // and -1 fall outside the table.
    const Case cases[] = {
        {1, 0, 0, "Active", "Off"},   {0, 0, 3, "Passive", "8x"},        {1, 2, 4, "Drag&Drop", "16x"},
        {0, 2, 1, "Drag&Drop", "2x"}, {0, 0, 5, "Passive", "<unknown>"}, {0, 0, -1, "Passive", "<unknown>"},
    };
    for (const Case& c : cases) {
        view->pointerInside = c.pointerInside;
        view->mouseState = c.mouseState;
        page.AASamples = c.samples;
        const std::vector<std::string> values = Values();
        EXPECT_EQ(values[kViewStatus], c.status) << c.pointerInside << c.mouseState;
        EXPECT_EQ(values[kAntialias], c.antialias) << c.samples;
        EXPECT_EQ(values[kFocus], "NO") << "a view without a window has no focus";
    }
}

TEST_F(DebugPanel, VersionsMessagesAndTheShellsFactsAreValues)
{
    const VkPhysicalDeviceProperties& properties = vulkan->device.properties;
    std::vector<std::string> values = Values();
    EXPECT_EQ(values[kApiVersion], tegl::VulkanVersionText(properties.apiVersion));
    EXPECT_EQ(values[kInstanceVersion].substr(0, 2), "1.");
    EXPECT_EQ(values[kDeviceName], std::string(properties.deviceName));
    EXPECT_EQ(values[kWarnings], "0");
    EXPECT_EQ(values[kErrors], "0");
    EXPECT_EQ(values[kLastMessage], "");
    EXPECT_EQ(values[kScenesOpened], "0") << "no shell: no counts";
    EXPECT_EQ(values[kUpdateSeconds], "0");
    // Nothing hovered, nothing hit.
    EXPECT_EQ(values[kScannedId], "0 <found nothing>");
    EXPECT_EQ(values[kWorldPos], "<invalid>   (no widget found)");
    EXPECT_EQ(values[kScreenPos], "<invalid>");

    // One warning and one error: the error is the message shown.
    const size_t warnings = vulkan->instance.warnings.size(), errors = vulkan->instance.errors.size();
    vulkan->instance.warnings.push_back("a warning");
    vulkan->instance.errors.push_back("an error");
    values = Values();
    // The made-up messages are cut off again as soon as the values are read, so they do not stay
    // in the instance's lists for later readers.
    vulkan->instance.warnings.resize(warnings);
    vulkan->instance.errors.resize(errors);
    EXPECT_EQ(values[kWarnings], std::to_string(warnings + 1));
    EXPECT_EQ(values[kErrors], std::to_string(errors + 1));
    EXPECT_EQ(values[kLastMessage], "Error: an error");

    // The facts are functions asked when the values are built, so installing them is enough for
    // the next Values() call to show 3, 2 and 1.5.
    tegl::InstalledShellFacts().sceneCounts = [] { return tegl::SceneCounts{3, 2}; };
    tegl::InstalledShellFacts().updateCheckSeconds = [] { return 1.5f; };
    values = Values();
    EXPECT_EQ(values[kScenesOpened], "3");
    EXPECT_EQ(values[kScenesLibrary], "2");
    EXPECT_EQ(values[kUpdateSeconds], "1.5");
}

TEST_F(DebugPanel, ADeviceNameWithTagsAndPlaceholdersIsDrawnAsItIs)
{
    const std::vector<std::string> names = {"GPU @ model", "{red}{sb}GPU", "@@@\f\t{s}", "@"};
    const tegl::TaggedText& layout = Widget_DebugInfo::Layout(vulkan->smallTextSize);
    for (const std::string& name : names) {
        // Clearing the array first gives the copied name its terminator and removes the tail of a
        // longer name from the round before.
        std::memset(vulkan->device.properties.deviceName, 0, sizeof nameBefore);
        std::memcpy(vulkan->device.properties.deviceName, name.data(), name.size());
        const std::vector<std::string> values = Values();
        ASSERT_EQ(values[kDeviceName], name);
        RunRecorder recorder;
        tvect::V2f extent;
        tegl::DrawTaggedText(extent, layout, {0.0f, 0.0f}, values, {}, false, recorder);
        // The name is one run of its own; the values after it stay in their places.
        const auto at = std::find(recorder.runs.begin(), recorder.runs.end(), name);
        ASSERT_NE(at, recorder.runs.end()) << name;
        // The search starts at the name, so the API version has to come after it. Were an @ inside
        // the name taken for a placeholder, it would use up a value, move the later ones along and
        // leave the last placeholder without one.
        const auto api = std::find(at, recorder.runs.end(), values[kApiVersion]);
        ASSERT_NE(api, recorder.runs.end()) << name;
        EXPECT_EQ(std::find(recorder.runs.begin(), recorder.runs.end(), std::string(tegl::kMissingParameterText)),
                  recorder.runs.end())
            << name << ": every placeholder found its value";
        EXPECT_NE(std::find(recorder.runs.begin(), recorder.runs.end(), values[kUpdateSeconds]), recorder.runs.end())
            << name << ": the last value is the last placeholder's";
    }
    // A name that fills the whole array has no terminator: it is cut at the array's end.
    std::memset(vulkan->device.properties.deviceName, 'A', sizeof nameBefore);
    // The expected text has the array's full length, so reading must stop at the array's size and
    // not look for a terminator.
    EXPECT_EQ(Values()[kDeviceName], std::string(sizeof nameBefore, 'A'));
}

TEST_F(DebugPanel, TheCountsTakePartOnlyWhenThePageShowsThem)
{
    tegl::Widget_TriangleInfo& counts = view->WidgetSet().triangleInfo;
    for (const bool shown : {false, true}) {
        page.showTriangleInfo = shown;
        // Each round adds the widget in a new frame after the page's switch has changed, since the
        // pass flags are settled by Add: 0 when off, the overlay pass when on.
        StartFrame(false);
        view->registry.Add(counts);
        EXPECT_EQ(counts.passFlags, shown ? tegl::PassFlag(tegl::kPassOverlay) : 0u) << shown;
    }
}

// The box scene with the debug panel and the triangle counts on, the budget below the box's
// triangles: the panel's blue lines in the top-left corner and the counts in red at the
// bottom right. The picture is kept in the test output.
class DiagnosticsFrame : public tsltest::MeshView {};

TEST_F(DiagnosticsFrame, ThePanelAndTheCountsShowOverTheBox)
{
    view->Resize(800, 600);
    mode.showOverlays = true;
    // Grid and axes are switched off to keep their lines out of the areas whose colours are
    // searched below.
    page.showGrid = page.showAxis = false;
    page.showDebugInfo = page.showTriangleInfo = true;
    tegl::EditorViewSettings().debugLevel = 1;
    // The green material passes neither the blue nor the red test, so the box itself cannot be
    // mistaken for text.
    AddTwoPartCube(*AddLocator(*scene), 0.5, AddMaterial(0.0f, 0.8f, 0.0f), nullptr);
    scene->SetSelected(true);
    struct Case {
        int32_t budget;
        bool red;
        const char* name;
    };
    // Only the budget changes between the two pictures: the box's triangles exceed 1 but not
    // 100000.
    for (const Case& c : {Case{1, true, "diagnostics_over_budget"}, Case{100000, false, "diagnostics_in_budget"}}) {
        tegl::EditorViewSettings().triangleWarningAt = c.budget;
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        ASSERT_EQ(picture.width, 800u);
        const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
        frame.Save(c.name);
        // Scans a rectangle that leaves out its right and bottom edges and stops at the first
        // pixel that passes the test.
        auto any = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, auto test) {
            for (uint32_t y = y0; y < y1; ++y)
                for (uint32_t x = x0; x < x1; ++x)
                    if (test(frame.At(x, y))) return true;
            return false;
        };
        // Each test wants its own channel high and others low, so white or grey pixels pass
        // neither, and soft text edges need not match an exact colour.
        const auto blue = [](tsltest::Rgba p) { return p.b > 150 && p.r < 120; };
        const auto red = [](tsltest::Rgba p) { return p.r > 180 && p.g < 110 && p.b < 110; };
        EXPECT_TRUE(any(6, 30, 200, 120, blue)) << c.name << ": the panel's first lines";
        EXPECT_TRUE(any(6, 400, 240, 445, blue)) << c.name << ": its last lines";
        EXPECT_FALSE(any(6, 460, 240, 480, blue)) << c.name << ": nothing below them";
        // The counts' block sits left of the performance bar's room, above the margin.
        EXPECT_EQ(any(450, 540, 750, 594, red), c.red) << c.name;
        // The middle of the picture is checked in both rounds, so the warning colour has to stay
        // within the counts' block.
        EXPECT_FALSE(any(300, 250, 500, 350, red)) << c.name << ": nothing red over the box";
    }
}

}  // namespace
