// Test support for the small overlay widgets: a view of 800 × 600 with its own page on the
// shared device, its registry in a frame, the painter drawing into the fixture's blocks, and
// the queue of posted events kept as a page's queue keeps them until it handles them. The
// editor settings the tests change are put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/view/PainterState.h"
#include "tests/view/QueuedEvents.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace tsltest {

constexpr uint64_t kFrameStart = 1000000000000ull;  // nanoseconds
constexpr uint64_t kMillisecond = 1000000;

class OverlayWidgetTest : public PainterTest {
protected:
    void SetUp() override
    {
        PainterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        savedSettings = tegl::EditorViewSettings();
        view = std::make_unique<tegl::TVView>(vulkan);
        view->page = &page;
        view->Resize(800, 600);
        vulkan->currentView = view.get();
        StartFrame(false);
    }
    void TearDown() override
    {
        if (vulkan) vulkan->currentView = nullptr;
        view.reset();
        tegl::EditorViewSettings() = savedSettings;
        PainterTest::TearDown();
    }
    void StartFrame(bool picking, uint64_t time = kFrameStart)
    {
        view->registry.StartFrame(view.get(), &page, time, picking, true);
    }
    // Draws the widget's pass into emptied blocks; what it wrote into the 2D block.
    std::vector<tegl::Overlay2DVertex> DrawPass(tgl::Widget& widget, uint32_t mode = tegl::kPassOverlay)
    {
        tegl::ClearOverlayBlock(block2D);
        tegl::ClearOverlayBlock(block3D);
        view->registry.mode = mode;
        widget.Draw();
        return Vertices2D();
    }
    // Puts the reading under the cursor on the widget's first id.
    void Hover(const tgl::Widget& widget)
    {
        view->registry.ResetHover();
        view->registry.hoverId = widget.firstId;
        view->registry.hitExact = true;
    }
    // The vertices the painter writes for one text in the face and colour, at the pen.
    std::vector<tegl::Overlay2DVertex> GlyphsOf(const std::string& text, tvect::V2f pen, int32_t face,
                                                tvect::V4<float> colour)
    {
        tegl::ClearOverlayBlock(block2D);
        const tvect::V4<float> saved = vulkan->textColor;
        vulkan->textColor = colour;
        vulkan->DrawGlyphRun(text, pen, face);
        vulkan->textColor = saved;
        std::vector<tegl::Overlay2DVertex> glyphs = Vertices2D();
        tegl::ClearOverlayBlock(block2D);
        return glyphs;
    }
    // What the painter writes for the drawing, from the frame defaults with antialiasing on
    // and the line width; the painter's state is put back.
    std::vector<tegl::Overlay2DVertex> Drawn(float lineWidth, const std::function<void(tegl::TVulkan&)>& draw)
    {
        const PainterState saved = StateOf(*vulkan);
        const bool savedAntialias = vulkan->antialias;
        tegl::ClearOverlayBlock(block2D);
        vulkan->antialias = true;
        vulkan->lineWidth = lineWidth;
        draw(*vulkan);
        std::vector<tegl::Overlay2DVertex> drawn = Vertices2D();
        tegl::ClearOverlayBlock(block2D);
        vulkan->antialias = savedAntialias;
        vulkan->fillColor = saved.fillColor;
        vulkan->strokeColor = saved.strokeColor;
        vulkan->textColor = saved.textColor;
        vulkan->lineWidth = saved.lineWidth;
        return drawn;
    }
    // A circle as the painter draws it: filled in `fill`, outlined in `stroke` when given.
    std::vector<tegl::Overlay2DVertex> Circle(float lineWidth, tvect::V2f centre, float radius, tvect::V4<float> fill,
                                              const tvect::V4<float>* stroke = nullptr)
    {
        return Drawn(lineWidth, [&](tegl::TVulkan& painter) {
            painter.fillColor = fill;
            if (stroke) painter.strokeColor = *stroke;
            painter.DrawCircle(stroke != nullptr, true, centre, radius);
        });
    }
    static bool SameVertex(const tegl::Overlay2DVertex& a, const tegl::Overlay2DVertex& b)
    {
        return a.x == b.x && a.y == b.y && a.uv == b.uv && a.color == b.color;
    }
    static bool Same(const std::vector<tegl::Overlay2DVertex>& a, const std::vector<tegl::Overlay2DVertex>& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameVertex);
    }
    static bool Contains(const std::vector<tegl::Overlay2DVertex>& all, const std::vector<tegl::Overlay2DVertex>& part)
    {
        return !part.empty() && std::search(all.begin(), all.end(), part.begin(), part.end(), SameVertex) != all.end();
    }
    // The largest distance from the centre among the vertices of exactly this colour; -1 for none.
    static float Reach(const std::vector<tegl::Overlay2DVertex>& vertices, uint32_t colour, tvect::V2f centre)
    {
        float reach = -1.0f;
        for (const tegl::Overlay2DVertex& v : vertices)
            if (v.color == colour) reach = std::max(reach, std::hypot(v.x - centre.x, v.y - centre.y));
        return reach;
    }
    static size_t CountColour(const std::vector<tegl::Overlay2DVertex>& vertices, uint32_t colour)
    {
        return static_cast<size_t>(std::count_if(vertices.begin(), vertices.end(),
                                                 [&](const tegl::Overlay2DVertex& v) { return v.color == colour; }));
    }

    tegl::ViewEditorSettings savedSettings;
    tegl::ViewPage page;
    std::unique_ptr<tegl::TVView> view;
};

inline uint32_t Packed(float r, float g, float b, float a) { return tegl::PackOverlayColor(r, g, b, a); }

}  // namespace tsltest
