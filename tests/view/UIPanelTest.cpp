// The overlay panel in a view on the shared device's painter: its geometry and ids, the
// drag modes its frame band gives with their cursors, moves and resizes in units at the
// view's scale, the title bar that stays reachable, folding, and the clip rectangles of its
// content. One move and one fold go through the view window's own input handling.
#include <gtest/gtest.h>

#include <numbers>

#include "libpart/te3d/Scene.h"
#include "t3d/Base.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/view/PainterState.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "view/UIControl.h"
#include "view/UIPanel.h"
#include "view/ViewPage.h"
#include "view/ViewWindow.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace {

// Values for the mouse's action field. The enumeration is unscoped, so they convert to int32_t
// without a cast.
enum : int32_t { kPress = 0, kDrag = 2, kClick = 4, kDoubleClick = 5 };
// The phases of one drag. The first picks the drag mode, the second moves the live rectangle, and
// the last writes the result to the panel.
enum : int32_t { kStarted = 0, kDragging = 1, kFinished = 2 };

// A panel that counts its refreshes and draws a bar across its content and beyond it.
class CountingPanel : public tegl::Widget_UIPanel {
public:
    // Called when the panel is added to a frame, so the count tells how often an unfolded panel
    // was registered.
    void UpdateTitle() override { ++titleUpdates; }
    void DrawContent(const tegl::OverlayRect& content) override
    {
        drawnContent = content;
        if (registry->ownerView) {
            // The bar sticks out by 50 units on both sides, which gives the clip rectangle
            // something to cut off.
            const float bar[4] = {content[0] - 50, content[1] + 10, content[2] + 50, content[1] + 20};
            // The registry keeps its owner under a more general type. The cast holds here because
            // StartFrame() below passes a TVView.
            static_cast<tegl::TVView*>(registry->ownerView)->Device().DrawRect(false, true, bar);
        }
    }
    int titleUpdates = 0;
    tegl::OverlayRect drawnContent{};
};

class UIPanels : public tsltest::PainterTest {
protected:
    void SetUp() override
    {
        PainterTest::SetUp();
        if (HasFatalFailure()) return;
        view = std::make_unique<tegl::TVView>(vulkan);
        view->Resize(1200, 900);
        StartFrame();
    }
    void TearDown() override
    {
        view.reset();
        PainterTest::TearDown();
    }
    // Adds the panel as part of the frame, so each test begins with a registered panel and every
    // further call refreshes its title once unless it is folded. The 2D list is cleared last and
    // then holds just what the test draws.
    void StartFrame(bool picking = false)
    {
        view->registry.StartFrame(view.get(), nullptr, 1, picking, true);
        view->registry.Add(panel);
        tegl::ClearOverlayBlock(block2D);
    }
    // Takes the point in units and stores it in pixels. Press and current position are equal, so
    // no drag distance is left over from before.
    void HoverOn(uint32_t id, float x = 0, float y = 0)
    {
        view->registry.hoverId = id;
        view->registry.hitExact = true;
        view->mouse.currentPosition[0] = view->mouse.pressPosition[0] = x * view->uiScale;
        view->mouse.currentPosition[1] = view->mouse.pressPosition[1] = y * view->uiScale;
    }
    // The distance is in pixels and counts from the press position, not from the previous call.
    // Repeating (30, 15) for the last phase therefore does not move the panel twice.
    void Drag(int32_t phase, float dx, float dy)
    {
        view->mouse.action = kDrag;
        view->mouse.phase = phase;
        view->mouse.currentPosition[0] = view->mouse.pressPosition[0] + dx;
        view->mouse.currentPosition[1] = view->mouse.pressPosition[1] + dy;
        EXPECT_TRUE(view->registry.DispatchDrag());
    }

    // Declared before the view, so it is destroyed after it. The view's registry refers to the
    // panel.
    CountingPanel panel;
    std::unique_ptr<tegl::TVView> view;
};

TEST_F(UIPanels, ANewPanelHasItsTitleBarAboveItsContentAndThreeIds)
{
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{200, 200, 600, 600}));
    EXPECT_EQ(panel.title, "Title");
    EXPECT_EQ(panel.idCount, 3u);
    EXPECT_EQ(panel.passFlags, tegl::PassFlag(tegl::kPassOverlay));
    EXPECT_EQ(panel.titleUpdates, 1);

    StartFrame(true);
    panel.Draw();
    const std::vector<tegl::Overlay2DVertex> vertices = Vertices2D();
    ASSERT_GE(vertices.size(), 8u);
    // The three ids in order are the title bar, the frame band and the content, while the picking
    // quads are drawn with the title first, the content second and the frame last.
    const std::array<float, 4> title = tegl::PickingColour(panel.firstId);
    const std::array<float, 4> content = tegl::PickingColour(panel.firstId + 2);
    const std::array<float, 4> frame = tegl::PickingColour(panel.firstId + 1);
    EXPECT_EQ(vertices[0].color, tegl::PackOverlayColor(title[0], title[1], title[2], title[3]));
    EXPECT_EQ(vertices[4].color, tegl::PackOverlayColor(content[0], content[1], content[2], content[3]));
    EXPECT_EQ(vertices.back().color, tegl::PackOverlayColor(frame[0], frame[1], frame[2], frame[3]));
    float top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i) {
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    EXPECT_FLOAT_EQ(top, 200.0f);
    EXPECT_FLOAT_EQ(bottom, 220.0f);  // the title bar is 20 high

    StartFrame();
    const tsltest::PainterState before = tsltest::StateOf(*vulkan);
    // The overlay pass is chosen here because the content is drawn in it and DrawContent() records
    // the area it was given.
    view->registry.mode = tegl::kPassOverlay;
    panel.Draw();
    // The content begins below the title bar, at 200 + 20 = 220, and otherwise fills the panel.
    EXPECT_EQ(panel.drawnContent, (tegl::OverlayRect{200, 220, 600, 600}));
    EXPECT_EQ(tsltest::StateOf(*vulkan), before);
}

struct ModeCase {
    float x, y;
    uint16_t mode;
    int32_t cursor;
};

TEST_F(UIPanels, TheFrameBandGivesTheEdgesNearTheCursorAndTheirCursor)
{
    // Distances to the edges are taken from the rectangle last drawn. Nothing has been drawn in
    // this test, so it is filled in here.
    panel.drawnRect = panel.rect;
    // The modes are bits: 2 left, 4 right, 8 top, 16 bottom. The point (203, 596) is 3 from the
    // left and 4 from the bottom, so 2 + 16 = 18. At 5.5 outside the left edge the band still
    // answers, at 6 inside it no longer does, and without an edge the cursor is -1.
    const ModeCase cases[] = {
        {203, 300, 2, 9},  {203, 596, 18, 8}, {597, 300, 4, 9},  {400, 203, 8, 10},   {400, 598, 16, 10},
        {598, 202, 12, 8}, {202, 202, 10, 7}, {598, 598, 20, 7}, {194.5f, 400, 2, 9}, {206, 400, 0, -1},
    };
    for (const ModeCase& c : cases) {
        HoverOn(panel.firstId + 1, c.x, c.y);
        const uint16_t mode = tegl::Widget_UIPanel::PickDragMode(panel);
        EXPECT_EQ(mode, c.mode) << c.x << "," << c.y;
        EXPECT_EQ(tegl::Widget_UIPanel::CursorOfDragMode(mode), c.cursor) << c.x << "," << c.y;
    }
    HoverOn(panel.firstId, 400, 210);
    EXPECT_EQ(tegl::Widget_UIPanel::PickDragMode(panel), tegl::kPanelMove);
    EXPECT_EQ(tegl::Widget_UIPanel::CursorOfDragMode(tegl::kPanelMove), 0);
    // The point lies as near to the left edge as the first case, but the id is that of the
    // content, so no edge is picked.
    HoverOn(panel.firstId + 2, 203, 300);
    EXPECT_EQ(tegl::Widget_UIPanel::PickDragMode(panel), 0);
    view->registry.hitExact = false;  // an inexact reading is not the panel's
    HoverOn(panel.firstId, 400, 210);
    // HoverOn() marks the hit as exact, so the flag has to be cleared after it.
    view->registry.hitExact = false;
    EXPECT_EQ(tegl::Widget_UIPanel::PickDragMode(panel), 0);
}

TEST_F(UIPanels, AHoveredCornerSetsTheDiagonalCursorWhenDrawn)
{
    StartFrame();
    panel.drawnRect = panel.rect;
    // 3 from the left and 4 from the bottom, the lower left corner, whose cursor is 8.
    HoverOn(panel.firstId + 1, 203, 596);
    view->registry.mode = tegl::kPassOverlay;
    panel.Draw();
    EXPECT_EQ(view->registry.cursorKind, 8u);
}

TEST_F(UIPanels, DraggingTheTitleBarMovesThePanelInUnitsAtTheViewsScale)
{
    view->uiScale = 1.5f;
    StartFrame();
    HoverOn(panel.firstId, 300, 210);
    Drag(kStarted, 0, 0);
    EXPECT_EQ(panel.dragMode, tegl::kPanelMove);
    // 30 by 15 pixels at a scale of 1.5 are 20 by 10 units, so the corner (200, 200) goes to (220,
    // 210).
    Drag(kDragging, 30, 15);
    EXPECT_EQ(tegl::Widget_UIPanel::LiveRect(panel), (tegl::OverlayRect{220, 210, 620, 610}));
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{200, 200, 600, 600}));  // changed at the end only
    Drag(kFinished, 30, 15);
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{220, 210, 620, 610}));
    EXPECT_EQ(panel.dragMode, 0);
}

TEST_F(UIPanels, AResizeMovesOnlyTheDraggedEdgesAndMayInvertThePanel)
{
    panel.drawnRect = panel.rect;
    HoverOn(panel.firstId + 1, 597, 300);
    Drag(kStarted, 0, 0);
    Drag(kFinished, -500, 40);
    // The right edge goes from 600 to 100 and passes the left one at 200. The result is kept
    // inverted, and the 40 pixels downwards are ignored because no horizontal edge was picked.
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{200, 200, 100, 600}));

    // Both rectangles are reset, since the edges are picked on the drawn one and moved on the
    // stored one.
    panel.rect = panel.drawnRect = {200, 200, 600, 600};
    HoverOn(panel.firstId + 1, 203, 596);
    Drag(kStarted, 0, 0);
    EXPECT_EQ(panel.dragMode, tegl::kPanelLeft | tegl::kPanelBottom);
    Drag(kFinished, -20, 30);
    // Left 200 - 20 = 180 and bottom 600 + 30 = 630, while the top and the right stay.
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{180, 200, 600, 630}));
}

TEST_F(UIPanels, APanelIsNeverDraggedWhollyOutOfTheView)
{
    HoverOn(panel.firstId, 300, 210);
    Drag(kStarted, 0, 0);
    Drag(kFinished, -5000, -5000);
    // Its title bar's last 20 units stay inside at the left, its top at the view's top.
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{-380, 0, 20, 400}));

    HoverOn(panel.firstId, 0, 10);
    Drag(kStarted, 0, 0);
    Drag(kFinished, 5000, 5000);
    // The view is 1200 by 900, so 20 units of the title bar remain at the right, 1200 - 20 = 1180,
    // and its full height at the bottom, 900 - 20 = 880.
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{1180, 880, 1580, 1280}));
}

// A panel rectangle before and after it is brought back into reach.
struct ReachCase {
    tegl::OverlayRect in, out;
};

TEST(PanelReach, OnlyAPanelWhoseTitleBarLeftTheViewIsMovedBack)
{
    // The view is 800 by 600 and the title bar 20 high. Each panel keeps its size: the one with 10
    // units inside at the left is shifted by 10 more, and the one at 595 goes up to 600 - 20 =
    // 580. The inverted one is shifted by 30, which puts its larger side at 20.
    const ReachCase cases[] = {
        {{10, 10, 110, 60}, {10, 10, 110, 60}},        // inside
        {{-90, 10, 10, 60}, {-80, 10, 20, 60}},        // 10 units inside at the left
        {{790, -30, 890, 60}, {780, 0, 880, 90}},      // right and top
        {{100, 595, 200, 700}, {100, 580, 200, 685}},  // its title bar below the bottom
        {{-30, 10, -20, 60}, {0, 10, 10, 60}},         // narrower than 20: wholly inside
        {{-10, 10, -90, 60}, {20, 10, -60, 60}},       // inverted by a resize
    };
    for (const ReachCase& c : cases) {
        const tegl::OverlayRect out = tegl::KeepTitleBarReachable(c.in, 800, 600, 20);
        EXPECT_EQ(out, c.out) << c.in[0] << "," << c.in[1];
    }
}

TEST_F(UIPanels, ADoubleClickOnTheTitleBarFoldsThePanelToItAndBack)
{
    HoverOn(panel.firstId + 2);
    // A double click on the content is accepted but does not fold the panel.
    EXPECT_TRUE(panel.OnDoubleClick());
    EXPECT_FALSE(panel.collapsed);
    HoverOn(panel.firstId);
    EXPECT_TRUE(panel.OnDoubleClick());
    EXPECT_TRUE(panel.collapsed);
    EXPECT_EQ(view->redraw, 1);

    // Kept because each new frame refreshes the title of an unfolded panel, and the folded one
    // must not add to the count.
    const int updates = panel.titleUpdates;
    StartFrame();
    // Folding does not change how many ids the panel takes, although just the first of them is
    // drawn for picking.
    EXPECT_EQ(panel.idCount, 3u);
    EXPECT_EQ(panel.titleUpdates, updates);  // not refreshed while folded
    StartFrame(true);
    panel.Draw();
    EXPECT_EQ(Vertices2D().size(), 4u);  // only the title bar can be picked

    StartFrame();
    HoverOn(panel.firstId, 300, 210);
    view->registry.mode = tegl::kPassOverlay;
    panel.Draw();
    const uint32_t blue = tegl::PackOverlayColor(0.2f, 0.5f, 1.0f, 1.0f);
    bool outlined = false;
    for (const tegl::Overlay2DVertex& v : Vertices2D()) {
        outlined = outlined || v.color == blue;
        // The title bar ends at 220, and the outline may reach 2 units further.
        EXPECT_LE(v.y, 222.0f);  // nothing below the title bar and its outline
    }
    EXPECT_TRUE(outlined);

    HoverOn(panel.firstId);
    EXPECT_TRUE(panel.OnDoubleClick());
    EXPECT_FALSE(panel.collapsed);
}

TEST_F(UIPanels, TheContentIsClippedToItsAreaAndWhatFollowsIsNot)
{
    view->uiScale = 2.0f;
    // The view and the device each have their own scale, and this test sets both to the same
    // value.
    vulkan->uiScale = 2.0f;
    StartFrame();
    view->registry.mode = tegl::kPassOverlay;
    panel.Draw();
    ASSERT_EQ(block2D.clipRanges.size(), 2u);
    // The content area (200, 220, 600, 600) in pixels at a scale of 2. The second rectangle is the
    // view's full size, already in pixels, and is what lifts the clipping for later drawing.
    const float content[4] = {400, 440, 1200, 1200};
    const float whole[4] = {0, 0, 1200, 900};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(block2D.clipRanges[0].rect[i], content[i]);
        EXPECT_FLOAT_EQ(block2D.clipRanges[1].rect[i], whole[i]);
    }
    EXPECT_LT(block2D.clipRanges[0].firstIndex, block2D.clipRanges[1].firstIndex);  // the bar lies between
    // The full rectangle starts at the end of the index list, so nothing of this panel has been
    // drawn under it yet.
    EXPECT_EQ(block2D.clipRanges[1].firstIndex, Indices2D().size());

    // Doubled this is (100, -20, 40, 60). The top is raised to 0, and the right side, which lies
    // left of 100, is raised to 100.
    tegl::PushClipRect(*vulkan, {50, -10, 20, 30});
    const tegl::OverlayClipRange& last = block2D.clipRanges.back();
    EXPECT_FLOAT_EQ(last.rect[0], 100.0f);
    EXPECT_FLOAT_EQ(last.rect[1], 0.0f);
    EXPECT_FLOAT_EQ(last.rect[2], 100.0f);  // zero wide, never negative
    EXPECT_FLOAT_EQ(last.rect[3], 60.0f);
}

// The panel under the view window's own input handling.
class PanelInput : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        camera.transform.t = {0, 0, 10};
        camera.fieldOfView = std::numbers::pi_v<float> / 4;
        window = std::make_unique<tegl::Window>(vulkan, page, camera);
        window->view3D.Resize(1200, 900);
        window->view3D.uiScale = 1.5f;
        // The classes are registered before the scene is created.
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        scene->AddComponent(new t3d::Base);
        vulkan->SetActiveScene(scene.get());
        tegl::WidgetRegistry& registry = window->view3D.registry;
        registry.StartFrame(&window->view3D, &page, 1, false, true);
        registry.Add(panel);
        registry.hoverId = panel.firstId;  // the title bar under the pointer
        registry.hitExact = true;
    }
    void TearDown() override
    {
        // The device must let go of the scene before it is destroyed below. The check is needed
        // because TearDown() also runs when SetUp() stopped early.
        if (vulkan) vulkan->SetActiveScene(nullptr);
        window.reset();
        scene.reset();
        DeviceTest::TearDown();
    }
    // Sends one event through the window. The press point is the same each time: (450, 315) pixels
    // are (300, 210) units at the scale of 1.5, in the title bar between 200 and 220.
    void Handle(int32_t action, int32_t phase, tvect::V2f at)
    {
        tegl::MouseEvent event;
        event.action = action;
        event.phase = phase;
        event.pressPosition[0] = 450;
        event.pressPosition[1] = 315;
        event.currentPosition[0] = at.x;
        event.currentPosition[1] = at.y;
        tegl::Window::HandleMouse(*window, event);
    }

    tegl::ViewPage page;
    tgl::ViewCamera camera;
    std::unique_ptr<tegl::Window> window;
    std::unique_ptr<te3d::Scene> scene;
    tegl::Widget_UIPanel panel;
};

TEST_F(PanelInput, AWindowDragOnTheTitleBarMovesThePanelAndNotTheCamera)
{
    const tvect::V3f eye = camera.transform.t;
    Handle(kDrag, kStarted, {450, 315});
    Handle(kDrag, kDragging, {465, 322.5f});
    Handle(kDrag, kFinished, {480, 330});
    // The last event is 30 by 15 pixels from the press, 20 by 10 units, and the camera must not
    // have taken any of it.
    EXPECT_EQ(panel.rect, (tegl::OverlayRect{220, 210, 620, 610}));
    EXPECT_EQ(camera.transform.t, eye);

    Handle(kDoubleClick, kFinished, {480, 330});
    EXPECT_TRUE(panel.collapsed);
}

// A button's owner, told of the button's clicks.
class ButtonOwner : public tegl::Widget {
public:
    void Register() override {}
    void Draw() override {}
    bool OnChildAction(tgl::Widget* sender, int32_t, uint64_t) override
    {
        senders.push_back(sender);
        return true;
    }
    std::vector<tgl::Widget*> senders;
};

TEST_F(PanelInput, AWindowClickOnAButtonReachesItsOwnerUnlessTheButtonIsDisabled)
{
    tegl::Widget_UIButton button;
    ButtonOwner owner;
    button.owner = &owner;
    tegl::WidgetRegistry& registry = window->view3D.registry;
    registry.Add(button);
    // The panel is still registered in the same frame. Moving the hovered id to the button is what
    // sends the following events there.
    registry.hoverId = button.firstId;
    registry.hitExact = true;
    Handle(kClick, kFinished, {450, 315});
    EXPECT_EQ(owner.senders, std::vector<tgl::Widget*>{&button});
    // A drag that starts on a control never moves the camera.
    const tvect::V3f eye = camera.transform.t;
    Handle(kDrag, kStarted, {450, 315});
    Handle(kDrag, kFinished, {550, 415});
    EXPECT_EQ(camera.transform.t, eye);

    button.disabled = true;
    Handle(kClick, kFinished, {450, 315});
    // Still the one report from the first click, as the disabled button passed nothing on.
    EXPECT_EQ(owner.senders.size(), 1u);
}

}  // namespace
