// The log panel and the pixel test panel: the newest log entries first, their opacity and
// their levels' colours; the pixel test's place, its keys on the title bar and elsewhere,
// the circle's segment counts, the icons of the folder the shell names; both drawn for real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Mutex.h"
#include "import/MessageLog.h"
#include "tests/view/MeshViewFixture.h"
#include "tests/view/OverlayWidgetFixture.h"
#include "view/LogPanels.h"
#include "view/ShellFacts.h"
#include "view/ViewWidgets.h"
#include "vulkan/Window.h"

namespace {

using tegl::Widget_Log;
using tegl::Widget_PixelTest;

// Empties the global log for the test and afterwards.
class GlobalLogScope {
public:
    GlobalLogScope() { Clear(); }
    ~GlobalLogScope() { Clear(); }
    // Holds the mutex for the one entry. Being static, it can be called whichever scope object did
    // the clearing.
    static void Add(int32_t level, const std::string& text)
    {
        tutil::ScopedLock lock(MessageLog::GlobalMutex());
        MessageLog::Global().Add(level, text, 0);
    }

private:
    static void Clear()
    {
        tutil::ScopedLock lock(MessageLog::GlobalMutex());
        // A fresh log also starts the indices again at 0. The tests count on that: after 100
        // entries the newest must read "(99)", and entries left by another test would shift every
        // number.
        MessageLog::Global() = MessageLog{};
    }
};

class LogPanel : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        OverlayWidgetTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before the view and the device are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // DrawContent is called without adding the panel to a frame, so the panel gets its
        // registry by hand.
        log().registry = &view->registry;
        // A grey that no expected line has, so that a line drawn without a colour of its own
        // cannot match by accident.
        vulkan->textColor = {0.3f, 0.3f, 0.3f, 1.0f};
    }
    Widget_Log& log() { return view->WidgetSet().log; }
    std::vector<tegl::Overlay2DVertex> Content(const tegl::OverlayRect& content)
    {
        // Emptied first, so that the vertices returned come from this one drawing.
        tegl::ClearOverlayBlock(block2D);
        log().DrawContent(content);
        return Vertices2D();
    }
    // The glyphs of line k of the listing.
    std::vector<tegl::Overlay2DVertex> LineGlyphs(int32_t k, int32_t index, const std::string& text,
                                                  tvect::V4<float> colour, const tegl::OverlayRect& content)
    {
        const float h = vulkan->FaceSize(3);
        return GlyphsOf(Widget_Log::LineText(index, text), {content[0] + 5.0f, content[1] + h * float(k + 1)}, 3,
                        colour);
    }
    GlobalLogScope scope;
};

TEST_F(LogPanel, TheNewestFiftyNineEntriesComeFirstTheNewestOpaque)
{
    for (int i = 0; i < 100; ++i) GlobalLogScope::Add(logInformation, "entry " + std::to_string(i));
    // The area is 1990 high, room for 60 lines of up to 33 units, so it is the limit of 59 entries
    // and not the height that ends the list.
    const tegl::OverlayRect tall{10.0f, 10.0f, 600.0f, 2000.0f};
    const std::vector<tegl::Overlay2DVertex> drawn = Content(tall);
    EXPECT_EQ(Widget_Log::LineText(99, "entry 99"), "(99) entry 99");
    struct Case {
        int32_t line, index;
        float alpha;
        bool shown;
    };
    const Case cases[] = {
        {0, 99, 1.0f, true}, {1, 98, 0.5f, true}, {58, 41, 0.5f, true}, {59, 40, 0.5f, false}, {1, 98, 1.0f, false},
    };
    for (const Case& c : cases) {
        const auto glyphs =
            LineGlyphs(c.line, c.index, "entry " + std::to_string(c.index), {0.0f, 0.0f, 0.0f, c.alpha}, tall);
        EXPECT_EQ(Contains(drawn, glyphs), c.shown) << "line " << c.line << " entry " << c.index;
    }
    // A short content area ends the list earlier.
    const tegl::OverlayRect shortArea{10.0f, 10.0f, 600.0f, 100.0f};
    const std::vector<tegl::Overlay2DVertex> few = Content(shortArea);
    EXPECT_TRUE(Contains(few, LineGlyphs(0, 99, "entry 99", {0, 0, 0, 1}, shortArea)));
    EXPECT_FALSE(Contains(few, LineGlyphs(20, 79, "entry 79", {0, 0, 0, 0.5f}, shortArea)));
    // Guards against a list that merely clips: the glyphs beyond the short area must not be in the
    // block at all.
    EXPECT_LT(few.size(), drawn.size() / 3);
}

TEST_F(LogPanel, LevelsHaveTheirColoursAndOthersKeepTheLastOne)
{
    struct Case {
        std::vector<std::pair<int32_t, std::string>> entries;  // oldest first
        std::vector<tvect::V4<float>> colours;                 // newest first
    };
    const tvect::V4<float> orange{0.9f, 0.45f, 0.0f, 1.0f};
    // Levels 2 and 5 are expected in red, 1 and 3 in orange, 0 and 4 in black. The newest line has
    // alpha 1 and an older one 0.5, unless its level sets no colour.
    const Case cases[] = {
        {{{2, "failed"}}, {{0.9f, 0.1f, 0.0f, 1.0f}}},
        {{{5, "old error"}, {0, "note"}}, {{0.0f, 0.0f, 0.0f, 1.0f}, {0.9f, 0.1f, 0.0f, 0.5f}}},
        {{{4, "old"}, {3, "new"}}, {{0.0f, 0.0f, 0.0f, 1.0f}, {0.9f, 0.45f, 0.0f, 0.5f}}},
        // Level 7 has no colour: it keeps the orange of the newer level-1 line, at alpha 1.
        {{{7, "odd"}, {1, "warned"}}, {orange, orange}},
    };
    const tegl::OverlayRect content{10.0f, 10.0f, 600.0f, 600.0f};
    for (const Case& c : cases) {
        // Empties the log before the case and again after it, so that its indices start at 0.
        GlobalLogScope clear;
        for (const auto& [level, text] : c.entries) GlobalLogScope::Add(level, text);
        const std::vector<tegl::Overlay2DVertex> drawn = Content(content);
        const auto n = static_cast<int32_t>(c.entries.size());
        for (int32_t k = 0; k < n; ++k) {
            const int32_t index = n - 1 - k;
            EXPECT_TRUE(Contains(drawn, LineGlyphs(k, index, c.entries[static_cast<size_t>(index)].second,
                                                   c.colours[static_cast<size_t>(k)], content)))
                << c.entries[static_cast<size_t>(index)].second;
        }
    }
}

class PixelTest : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        OverlayWidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The shell facts are shared by the whole program and a test below changes their folder,
        // so a copy is kept for TearDown to put back.
        factsBefore = tegl::InstalledShellFacts();
        panel().registry = &view->registry;
    }
    void TearDown() override
    {
        tegl::InstalledShellFacts() = factsBefore;
        OverlayWidgetTest::TearDown();
    }
    Widget_PixelTest& panel() { return view->WidgetSet().pixelTest; }
    // Adding the panel in a new frame gives it its ids and writes its title, so a test calls this
    // again when it wants to see the title follow a changed scale.
    void RegisterPanel()
    {
        StartFrame(false);
        view->registry.Add(panel());
    }
    // Hands a pressed key straight to the panel and returns whether the panel took it. What the
    // key does depends on the hover set beforehand.
    bool Key(int32_t special, uint8_t character = 0)
    {
        tgl::KeyEvent key;
        key.pressed = 1;
        key.specialKey = special;
        key.character = character;
        return panel().OnKey(key, 0);
    }
    tegl::ShellFacts factsBefore;
};

TEST_F(PixelTest, ThePanelSpansFiveThirtyToSixHundredFiveSevenThirty)
{
    EXPECT_EQ(Widget_PixelTest().rect, (tegl::OverlayRect{5, 30, 605, 730}));
    RegisterPanel();
    EXPECT_EQ(panel().title, "Pixel Test:  UI Scale: 1 (multiplier: 1)");
    const auto& all = view->registry.registered;
    // These are parts of the panel, compared by address: adding the panel alone must have
    // registered them too.
    for (const tegl::Widget_UISpot* spot : {&panel().isAntialias, &panel().points[4], &panel().segmentNumber})
        EXPECT_NE(std::find(all.begin(), all.end(), spot), all.end()) << spot->helpText;
}

TEST_F(PixelTest, SegmentCountsFollowTheSagitta)
{
    // The counts agree with π / acos(1 - s / r) cut to a whole number, where the sagitta s is 1 /
    // segmentNumber. Radius 30 with 1 gives 3.1416 / 0.2589 = 12.1, so 12; with 60 the sagitta is
    // 1/60 and the result 94.2, so 94.
    struct Case {
        float radius, segmentNumber;
        int count;
    };
    // A radius below the sagitta, or none, gives one segment instead of a number of no meaning.
    for (const Case& c : {Case{30, 1, 12}, Case{30, 60, 94}, Case{100, 1, 22}, Case{2, 1, 3}, Case{0.25f, 1, 1},
                          Case{0, 1, 1}, Case{30, 0, 1}, Case{-5, 1, 1}})
        EXPECT_EQ(Widget_PixelTest::SegmentCount(c.radius, c.segmentNumber), c.count)
            << c.radius << " " << c.segmentNumber;
}

TEST_F(PixelTest, ArrowsScaleTheViewOnTheTitleBarAndMoveThePanelElsewhere)
{
    constexpr int32_t kLeft = 5, kUp = 6, kRight = 7, kDown = 8;
    RegisterPanel();
    // On the title bar, the panel's first id.
    Hover(panel());
    // A press changes the scale by 0.05: left takes 1 to 0.95, and two presses to the right take
    // it through 1 to 1.05.
    EXPECT_TRUE(Key(kLeft));
    EXPECT_FLOAT_EQ(view->scaleFactor, 0.95f);
    EXPECT_FLOAT_EQ(view->uiScale, 0.95f) << "the view takes the new scale at once";
    EXPECT_TRUE(Key(kRight));
    EXPECT_TRUE(Key(kRight));
    EXPECT_FLOAT_EQ(view->scaleFactor, 1.05f);
    RegisterPanel();
    // A search from the end limited to position 0 asks whether the title starts with the text;
    // what follows it is left open.
    EXPECT_EQ(panel().title.rfind("Pixel Test:  UI Scale: 1.05 (multiplier: 1.05)", 0), 0u) << panel().title;
    view->scaleFactor = 1.0f;
    view->OnScaleChanged();

    // Over the content the arrows move the panel by one unit.
    RegisterPanel();
    view->registry.ResetHover();
    // The panel's first id is its title bar, so an id two further on counts as elsewhere.
    view->registry.hoverId = panel().firstId + 2;
    view->registry.hitExact = true;
    struct Case {
        int32_t key;
        float dx, dy;
    };
    for (const Case& c : {Case{kDown, 0, 1}, Case{kUp, 0, -1}, Case{kRight, 1, 0}, Case{kLeft, -1, 0}}) {
        // The moves add up, so the place is read afresh before a key. Each key is followed or
        // preceded by its opposite, and the panel ends where it began.
        const tegl::OverlayRect before = panel().rect;
        EXPECT_TRUE(Key(c.key));
        EXPECT_EQ(panel().rect,
                  (tegl::OverlayRect{before[0] + c.dx, before[1] + c.dy, before[2] + c.dx, before[3] + c.dy}))
            << c.key;
    }
    const tegl::OverlayRect before = panel().rect;
    EXPECT_TRUE(Key(0, 'A')) << "another key is swallowed";
    EXPECT_EQ(panel().rect, before);
    EXPECT_FLOAT_EQ(view->scaleFactor, 1.0f);
}

TEST_F(PixelTest, IconsComeFromTheFolderTheShellNames)
{
    RegisterPanel();
    const tegl::OverlayRect content{5.0f, 50.0f, 605.0f, 730.0f};
    // Clears the block before drawing, so the sizes compared below count one drawing each and
    // differ by the icons alone.
    auto drawn = [&] {
        tegl::ClearOverlayBlock(block2D);
        panel().DrawContent(content);
        return Vertices2D().size();
    };
    tegl::InstalledShellFacts().pixelTestFolder.clear();
    const size_t without = drawn();
    EXPECT_GT(without, 0u) << "the circles, lines and shapes";
    tegl::InstalledShellFacts().pixelTestFolder = TSL_ICON_DIR;
    EXPECT_GT(drawn(), without) << "and the icons of the folder";
    tegl::InstalledShellFacts().pixelTestFolder = "/no/such/folder";
    // A folder that does not exist must act like no folder: the same vertices, and no failure.
    EXPECT_EQ(drawn(), without);
}

// Both panels drawn for real over the view, the log with an error as its newest entry. The
// pictures are kept in the test output.
class LogPanelsFrame : public tsltest::MeshView {};

TEST_F(LogPanelsFrame, TheLogAndThePixelTestShowOverTheView)
{
    GlobalLogScope scope;
    GlobalLogScope::Add(logInformation, "an old note");
    GlobalLogScope::Add(logError, "the newest: an error");
    // The pixel test reaches to (605, 730), so this size holds it whole and leaves a strip on its
    // right where the plain background can be checked.
    view->Resize(800, 760);
    mode.showOverlays = true;
    page.showGrid = page.showAxis = page.showModelInfo = false;
    tegl::EditorViewSettings().debugLevel = 1;
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], tsltest::kAny);
    // Takes the place of the fixture's Capture, which expects the fixture's own width of 400.
    auto capture = [&](const char* name) {
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        EXPECT_EQ(picture.width, 800u);
        tsltest::Frame frame{picture.width, picture.height, picture.pixels};
        frame.Save(name);
        return frame;
    };
    auto any = [](const tsltest::Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, auto test) {
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                if (test(frame.At(x, y))) return true;
        return false;
    };
    const auto red = [](tsltest::Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    const auto dark = [](tsltest::Rgba p) { return p.r < 90 && p.g < 90 && p.b < 90; };

    page.showLog = true;
    const tsltest::Frame logFrame = capture("log_panel");
    // Read after the capture, because the regions below are measured from where that frame drew
    // the panel.
    const tegl::OverlayRect& log = view->WidgetSet().log.drawnRect;
    const auto x0 = static_cast<uint32_t>(log[0]), y0 = static_cast<uint32_t>(log[1]);
    EXPECT_TRUE(any(logFrame, x0 + 4, y0 + 20, x0 + 200, y0 + 36, red)) << "the error, first";
    EXPECT_TRUE(any(logFrame, x0 + 4, y0 + 30, x0 + 200, y0 + 50, [](tsltest::Rgba p) { return p.r < 170; }))
        << "the note below it, half clear";
    EXPECT_FALSE(any(logFrame, x0 + 4, y0 + 60, x0 + 390, y0 + 390, dark)) << "nothing further";

    // The log goes off first, so that its dark and red text cannot satisfy the checks of the pixel
    // test.
    page.showLog = false;
    page.showPixelTest = true;
    const tsltest::Frame pixelFrame = capture("pixel_test_panel");
    EXPECT_EQ(view->WidgetSet().pixelTest.drawnRect, (tegl::OverlayRect{5, 30, 605, 730}));
    EXPECT_TRUE(any(pixelFrame, 10, 55, 120, 100, dark)) << "the circle row";
    EXPECT_TRUE(any(pixelFrame, 60, 280, 140, 320, red)) << "the first star";
    EXPECT_TRUE(any(pixelFrame, 20, 460, 280, 640, red)) << "the test polygon";
    EXPECT_TRUE(tsltest::RegionIs(pixelFrame, 620, 300, 780, 700, background, 3)) << "right of the panel";
}

}  // namespace
