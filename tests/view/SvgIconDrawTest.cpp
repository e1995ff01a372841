// Icons drawn into the painter's 2D block: the element set, fill and stroke, opacities,
// class rules, scale and alpha, the painter's state as before afterwards, and a table of
// malformed and hostile files that are refused or drawn within bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/view/PainterState.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/SvgIcon.h"
#include "vulkan/scene/VertexPacking.h"

namespace {

using SvgIcon::Status;
using tegl::PackOverlayColor;
using tvect::V2f;

// Feeds small SVG documents to SvgIcon and reads back what reached the painter's 2D block: vertex
// counts, positions, packed colours and the returned status. Tests build a body, wrap it as a
// document and pass it to the fixture's Draw, which also compares the painter's state before and
// after. Tests that draw several documents empty the blocks in between, so that each count belongs
// to one draw. The file tests add a temporary folder and go through LoadFile and Load instead,
// which skips that state comparison.
std::string Svg(const std::string& body) { return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>"; }

// Wrapped in the root, the tree is depth + 2 levels deep, counting the svg and rect elements. That
// is why kMaxDepth - 2 groups just fit the limit and kMaxDepth - 1 are one level too many.
std::string Nested(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<g>";
        close += "</g>";
    }
    return open + "<rect width=\"2\" height=\"2\"/>" + close;
}

// The packed colour keeps its alpha in the top byte.
uint8_t Alpha(uint32_t colour) { return uint8_t(colour >> 24); }

class SvgIconDraw : public tsltest::PainterTest {
protected:
    void ClearBlocks()
    {
        tegl::ClearOverlayBlock(block2D);
        tegl::ClearOverlayBlock(block3D);
        // The flags are cleared with the blocks because the shipped-icon test later reads a zero
        // here as proof that the icon fitted the block.
        vulkan->gpu.changeFlags = 0;
    }
    // Draws the document and checks that the painter's state is as before.
    Status Draw(const std::string& document, V2f origin = {0, 0}, float scale = 1, float alpha = 1)
    {
        // Taken before the call so that each drawing test checks restoration too, including the
        // refused documents. EXPECT is used because the ASSERT macros cannot leave a function that
        // returns a value.
        const tsltest::PainterState before = tsltest::StateOf(*vulkan);
        const Status status = SvgIcon::Draw(*vulkan, document, origin, scale, alpha);
        EXPECT_TRUE(tsltest::StateOf(*vulkan) == before) << "the painter's state is restored";
        return status;
    }
};

TEST_F(SvgIconDraw, AClosedPathIsOneFilledTriangleAtTheOriginAndScale)
{
    ASSERT_EQ(Draw(Svg("<path d=\"M0,0L10,0L10,10Z\"/>"), {5, 5}, 2), Status::Drawn);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 3u);
    // Each point is origin + scale * point, so (10, 10) becomes 5 + 2 * 10 = 25 on both axes. The
    // closing Z adds no fourth vertex.
    const V2f want[3] = {{5, 5}, {25, 5}, {25, 25}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(vertices[k].x, want[k].x) << k;
        EXPECT_FLOAT_EQ(vertices[k].y, want[k].y) << k;
        EXPECT_EQ(vertices[k].color, PackOverlayColor(0, 0, 0, 1)) << "black, the default fill";
    }
    EXPECT_EQ(Indices2D().size(), 3u);
}

TEST_F(SvgIconDraw, TheElementSet)
{
    struct Case {
        const char* what;
        std::string body;
        size_t vertices;
    };
    // Counts are exact. Rectangles cost four vertices each, so the two nested ones make 8. The
    // circle's 50 and the ellipse's 10 depend on the curve tolerance in force and change if that
    // does.
    const Case cases[] = {
        {"a rectangle", "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>", 4},
        {"a circle at a tenth of the tolerance", "<circle cx=\"20\" cy=\"20\" r=\"10\"/>", 50},
        {"an ellipse at its own tolerance", "<ellipse cx=\"20\" cy=\"20\" rx=\"10\" ry=\"4\"/>", 10},
        {"a polygon", "<polygon points=\"0,0 4,0 4,4\"/>", 3},
        {"a polyline, filled by default", "<polyline points=\"0,0 4,0 4,4\"/>", 3},
        {"a group's children", "<g><rect width=\"1\" height=\"1\"/><g><rect width=\"2\" height=\"2\"/></g></g>", 8},
        {"an empty path", "<path d=\"\"/>", 0},
        {"a path of one point", "<path d=\"M5,5\"/>", 0},
        {"a path without data", "<path/>", 0},
        {"an unknown element and what it holds", "<text><rect width=\"1\" height=\"1\"/></text>", 0},
        {"the style element", "<style>.a{fill:#ff0000}</style>", 0},
        {"neither fill nor stroke", "<rect width=\"1\" height=\"1\" fill=\"none\"/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBlocks();
        // Drawn means that the document was accepted, not that something is visible: the cases
        // with no vertices return it too.
        EXPECT_EQ(Draw(Svg(c.body)), Status::Drawn);
        EXPECT_EQ(Vertices2D().size(), c.vertices);
    }
}

TEST_F(SvgIconDraw, ALineIsStrokedWhateverItsStyleSays)
{
    ASSERT_EQ(Draw(Svg("<style>\n.off{fill:none}\n</style>"
                       "<circle class=\"off\" cx=\"5\" cy=\"5\" r=\"4\"/>"
                       "<line class=\"off\" x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke=\"#ff0000\"/>"),
                   {0, 0}, 2),
              Status::Drawn);
    const auto vertices = Vertices2D();
    // The loops below would pass on an empty list, so this check is what proves that the line was
    // drawn at all.
    ASSERT_FALSE(vertices.empty()) << "the circle draws nothing, the line is stroked";
    for (const auto& v : vertices) EXPECT_EQ(v.color, PackOverlayColor(1, 0, 0, 1));
    // One unit wide at scale 2: two units across the line.
    float top = 1e9f, bottom = -1e9f;
    for (const auto& v : vertices) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_FLOAT_EQ(bottom - top, 2);
}

TEST_F(SvgIconDraw, TheStrokeWidthIsScaledWithTheIcon)
{
    ASSERT_EQ(Draw(Svg("<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke-width=\"1.5\"/>"), {0, 0}, 2), Status::Drawn);
    // The line runs along y = 0 with width 1.5 * 2 = 3, so its vertices lie 1.5 to either side.
    for (const auto& v : Vertices2D()) EXPECT_FLOAT_EQ(std::fabs(v.y), 1.5f);
}

TEST_F(SvgIconDraw, AClassReplacesWhatTheGroupGives)
{
    ASSERT_EQ(Draw(Svg("<style>\n.green{fill:#00ff00}\n</style>"
                       "<g fill=\"#ff0000\">"
                       "<rect class=\"green\" width=\"1\" height=\"1\"/>"
                       "<rect class=\"unknown\" width=\"1\" height=\"1\"/>"
                       "<rect width=\"1\" height=\"1\"/>"
                       "</g>")),
              Status::Drawn);
    const auto vertices = Vertices2D();
    // Each rectangle contributes four vertices in document order, so indices 0, 4 and 8 pick one
    // from each.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].color, PackOverlayColor(0, 1, 0, 1)) << "the class's fill";
    // Naming a class drops the group's red even when no rule matches; only an element without a
    // class inherits it.
    EXPECT_EQ(vertices[4].color, PackOverlayColor(0, 0, 0, 1)) << "a class the style lacks is the default";
    EXPECT_EQ(vertices[8].color, PackOverlayColor(1, 0, 0, 1)) << "the group's fill";
}

TEST_F(SvgIconDraw, AStyleElementInsideAGroupIsIgnored)
{
    ASSERT_EQ(Draw(Svg("<g><style>\n.k{fill:#ff0000}\n</style><rect class=\"k\" width=\"1\" height=\"1\"/></g>")),
              Status::Drawn);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    // The rule was not collected, so k counts as an unknown class and falls back to black instead
    // of red.
    EXPECT_EQ(vertices[0].color, PackOverlayColor(0, 0, 0, 1));
}

TEST_F(SvgIconDraw, FillOpacityOverridesOpacityWhateverTheirOrder)
{
    // Both orders must give the same result: fill-opacity decides the fill, and the stroke keeps
    // the 0.5 from opacity.
    for (const char* attributes : {"opacity=\"0.5\" fill-opacity=\"1\"", "fill-opacity=\"1\" opacity=\"0.5\""}) {
        SCOPED_TRACE(attributes);
        ClearBlocks();
        ASSERT_EQ(Draw(Svg(std::string("<rect width=\"10\" height=\"10\" fill=\"#0000ff\" stroke=\"#ff0000\" ") +
                           attributes + "/>")),
                  Status::Drawn);
        const auto vertices = Vertices2D();
        // A fill alone is four vertices, so more than four proves that the stroke is present. It
        // is drawn after the fill, which is why the last vertex carries its colour.
        ASSERT_GT(vertices.size(), 4u);
        EXPECT_EQ(vertices[0].color, PackOverlayColor(0, 0, 1, 1)) << "the fill";
        EXPECT_EQ(vertices.back().color, PackOverlayColor(1, 0, 0, 0.5f)) << "the stroke";
    }
}

TEST_F(SvgIconDraw, AlphaMultipliesEveryOpacity)
{
    ASSERT_EQ(Draw(Svg("<rect width=\"1\" height=\"1\" fill-opacity=\"0.5\"/>"), {0, 0}, 1, 0.5f), Status::Drawn);
    const auto vertices = Vertices2D();
    ASSERT_EQ(vertices.size(), 4u);
    // 0.5 * 0.5 * 255 is 63.75, and the conversion cuts it to 63, so the packing must truncate as
    // well and not round.
    EXPECT_EQ(Alpha(vertices[0].color), uint8_t(0.25f * 255));
}

TEST_F(SvgIconDraw, MalformedAndHostileDocuments)
{
    struct Case {
        const char* what;
        std::string document;
        Status status;
        size_t maxVertices;  // what may be drawn
    };
    std::string manyCircles;
    // One such circle is accepted in the table below, so it is the sum over the icon that passes
    // the limit, not a single element.
    for (int i = 0; i < 80; ++i) manyCircles += "<circle r=\"1e30\"/>";
    // The NUL case gives its length, 19, because a string built from the bare literal would end
    // after the first five characters. The value 1e39 is beyond the largest float, about 3.4e38,
    // so unclamped it would become infinite and fail the finite check below.
    const Case cases[] = {
        {"an unclosed tag", "<svg><g><rect/></svg>", Status::Malformed, 0},
        {"an unclosed root", "<svg><rect/>", Status::Malformed, 0},
        {"nothing at all", "", Status::Malformed, 0},
        {"text only", "not an icon", Status::Malformed, 0},
        {"only a comment", "<!-- no element -->", Status::NoRoot, 0},
        {"a NUL inside", std::string("<svg>\0<rect/></svg>", 19), Status::Malformed, 0},
        {"nesting at the limit", Svg(Nested(SvgIcon::kMaxDepth - 2)), Status::Drawn, 4},
        {"nesting past the limit", Svg(Nested(SvgIcon::kMaxDepth - 1)), Status::TooDeep, 0},
        {"nesting past the parser's own limit", Svg(Nested(5000)), Status::Malformed, 0},
        {"a huge rectangle, clamped", Svg("<rect x=\"-1e39\" width=\"1e39\" height=\"1e39\"/>"), Status::Drawn, 4},
        {"a huge circle, clamped", Svg("<circle r=\"1e30\"/>"), Status::Drawn, size_t(1) << 16},
        {"more points than an icon may draw", Svg(manyCircles), Status::TooComplex, SvgIcon::kMaxIconPoints},
        {"numbers that are no numbers", Svg("<rect x=\"nan\" y=\"inf\" width=\"--\" height=\"1e\"/>"), Status::Drawn,
         4},
        {"a path of huge numbers", Svg("<path d=\"M0,0L1e39,1e39L-1e39,5Z\"/>"), Status::Drawn, 3},
        {"entities are not expanded",
         "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><svg><title>&b;</title></svg>",
         Status::Drawn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBlocks();
        // The streamed text is evaluated only when the comparison fails, so a passing case draws
        // once.
        EXPECT_EQ(Draw(c.document), c.status) << SvgIcon::StatusText(Draw(c.document));
        // An upper bound, not an exact count. Zero means that a refused document leaves nothing
        // behind; TooComplex is the exception, since what came before the limit may stay in the
        // block.
        EXPECT_LE(block2D.vertices.usedCount, c.maxVertices);
        for (const auto& v : Vertices2D()) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            // Origin 0 and scale 1 keep vertices in the document's own units, which is what makes
            // them comparable with kMaxNumber.
            EXPECT_LE(std::fabs(v.x), SvgIcon::kMaxNumber + 1);
        }
    }
    EXPECT_EQ(Draw(Svg("<rect width=\"1\" height=\"1\"/>"), {0, 0}, 0), Status::InvalidScale);
    // NaN compares false with every number, so a plain test for scale <= 0 would let it through;
    // it needs its own case.
    EXPECT_EQ(Draw(Svg("<rect width=\"1\" height=\"1\"/>"), {0, 0}, NAN), Status::InvalidScale);
}

class SvgIconFile : public SvgIconDraw {
protected:
    void SetUp() override
    {
        SvgIconDraw::SetUp();
        // The folder carries the running test's name, so tests of this fixture do not share files.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tsl-icons-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what a run that ended before TearDown may have left, so that missing.svg is
        // really missing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the files go first, then the base fixture is taken down.
        std::filesystem::remove_all(folder);
        SvgIconDraw::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the byte count exact, which the size
        // limit test needs.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }
    std::filesystem::path folder;
};

TEST_F(SvgIconFile, FilesAreReadWholeOrRefused)
{
    const std::string icon = Write("square.svg", Svg("<rect width=\"1\" height=\"1\"/>"));
    EXPECT_TRUE(SvgIcon::Load(*vulkan, icon, {0, 0}, 2, 1));
    EXPECT_EQ(Vertices2D().size(), 4u);
    // Empties the square's vertices, so that the final check shows that none of the refused files
    // drew anything.
    ClearBlocks();
    EXPECT_EQ(SvgIcon::LoadFile(*vulkan, (folder / "missing.svg").string(), {0, 0}, 2, 1), Status::NotOpened);
    // On some platforms a folder opens as a stream and fails only when read, so it is a different
    // case from a missing file.
    EXPECT_EQ(SvgIcon::LoadFile(*vulkan, folder.string(), {0, 0}, 2, 1), Status::NotOpened) << "a folder";
    // The spaces alone reach the limit, and the svg tags around them push the file past it.
    const std::string huge = Write("huge.svg", Svg(std::string(SvgIcon::kMaxFileBytes, ' ')));
    EXPECT_EQ(SvgIcon::LoadFile(*vulkan, huge, {0, 0}, 2, 1), Status::TooLarge);
    EXPECT_FALSE(SvgIcon::Load(*vulkan, huge, {0, 0}, 2, 1));
    EXPECT_TRUE(Vertices2D().empty());
}

// The icons the controls name, as the build installs them.
TEST_F(SvgIconFile, EveryShippedIconIsReadAndDrawsSomething)
{
    for (const char* name : {"ok.svg", "zoom.svg", "zoom_all.svg", "pan.svg", "orient.svg", "toGround.svg"}) {
        SCOPED_TRACE(name);
        ClearBlocks();
        const std::string path = std::string(TSL_ICON_DIR) + "/" + name;
        EXPECT_EQ(SvgIcon::LoadFile(*vulkan, path, {4, 4}, 2, 1), Status::Drawn);
        // More than two plain rectangles would give, so an icon whose shapes were mostly skipped
        // does not pass.
        EXPECT_GT(Vertices2D().size(), 8u);
        EXPECT_EQ(vulkan->gpu.changeFlags, 0u) << "it fits the block";
    }
}

}  // namespace
