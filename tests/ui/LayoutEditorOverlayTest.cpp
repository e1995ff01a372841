// What the editor puts into its overlay over the edited dialog: the caption bar and its
// text, the marks of the container and of the controls with their size handles, where the
// overlay window lies, and the overlay taken away during a resize or a splitter drag and
// brought back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dg/DGState.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;
using Command = tui::OverlayDraw::Command;

// The overlay is judged by its list of draw commands and by its window rectangle, not by pixels.
// Tests change the selection, the lock or the tracking state, call RebuildOverlay, and then find
// the marks by their colours or, for the caption bar, by their place at the head of the list. The
// later tests send resize and splitter messages to the edited dialog, or call SuspendOverlay
// directly, and check that the overlay goes away, comes back with the selection kept, and stays
// empty if the dialog was closed meanwhile.
class LayoutEditorOverlay : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        LayoutEditorTest::SetUp();
        OpenEditorOverPage();
    }
    std::vector<Command> Commands() const
    {
        // The overlay works on a thread of its own, so the list is copied under its lock and the
        // tests read the copy.
        editor->overlay.Lock();
        std::vector<Command> commands = editor->overlay.Commands();
        editor->overlay.Unlock();
        return commands;
    }
    size_t CountInColour(int16_t red, int16_t green, int16_t blue) const
    {
        const std::vector<Command> commands = Commands();
        // Commands of every type count, so a mark drawn with several commands in one colour counts
        // several times.
        return static_cast<size_t>(std::count_if(commands.begin(), commands.end(), [&](const Command& c) {
            return c.red == red && c.green == green && c.blue == blue;
        }));
    }
    // Moves the edited dialog so that its client area starts at the screen point.
    void PlaceClientAt(int16_t x, int16_t y) const
    {
        int16_t left = 0, top = 0;
        // With the frame at (0, 0), the client position read next is the thickness of the frame's
        // left and top edges. Were it 8 and 30, a client area wanted at (100, 200) would need the
        // frame at (92, 170).
        DGSetDialogFramePosition(edited->hostId, 0, 0);
        DGGetDialogClientPosition(edited->hostId, &left, &top);
        DGSetDialogFramePosition(edited->hostId, static_cast<int16_t>(x - left), static_cast<int16_t>(y - top));
    }
};

TEST_F(LayoutEditorOverlay, WithoutAnEditedDialogTheOverlayIsEmpty)
{
    editor->RebuildOverlay();
    // Shows that there was something to clear, so that the empty list after closing means
    // something.
    EXPECT_FALSE(Commands().empty());
    edited->Close();
    EXPECT_EQ(editor->editedDialog, nullptr);
    // No rebuild is requested here; closing the dialog has to empty the overlay itself.
    EXPECT_TRUE(Commands().empty());
}

TEST_F(LayoutEditorOverlay, TheCaptionBarLiesBelowTheEditedDialog)
{
    editor->RebuildOverlay();
    const std::vector<Command> commands = Commands();
    // The first two commands are read by index below.
    ASSERT_GE(commands.size(), 2u);
    const Command& bar = commands[0];
    EXPECT_EQ(bar.type, tui::OverlayDraw::kRectangle);
    EXPECT_EQ(bar.style, tui::OverlayDraw::kFilled);
    EXPECT_EQ((std::array<int16_t, 3>{bar.red, bar.green, bar.blue}), (std::array<int16_t, 3>{0, 180, 0}));
    // Overlay coordinates start 25 left of and above the client area. The bar therefore runs from
    // 25 to 25 + 400, and its top at 332 is 7 below the client area's end at 25 + 300.
    EXPECT_EQ((std::array<int16_t, 4>{bar.x0, bar.y0, bar.x1, bar.y1}), (std::array<int16_t, 4>{25, 332, 425, 350}));
    const Command& caption = commands[1];
    EXPECT_EQ(caption.type, tui::OverlayDraw::kText);
    EXPECT_EQ(caption.text, "E D I T E D   D I A L O G");
    // The text is set in by 4 and 3 from the bar's top left corner.
    EXPECT_EQ((std::array<int16_t, 2>{caption.x0, caption.y0}), (std::array<int16_t, 2>{29, 335}));
    EXPECT_EQ((std::array<int16_t, 3>{caption.red, caption.green, caption.blue}),
              (std::array<int16_t, 3>{255, 255, 255}));
}

TEST_F(LayoutEditorOverlay, TheWindowCoversTheClientAreaWithItsMarginsAtEveryScale)
{
    struct Case {
        double factor;
        tui::OverlayDraw::WindowRect window;
    };
    // The dialog scales but the margins do not: 25 on the left, top and right and 30 below. At 1.0
    // this gives 400 + 50 by 300 + 55, at 1.5 it gives 600 + 50 by 450 + 55.
    for (const Case& c : {Case{1.0, {75, 175, 450, 355}}, Case{1.5, {75, 175, 650, 505}}}) {
        SCOPED_TRACE(c.factor);
        dg::SetScaleFactor(edited->hostId, c.factor);
        PlaceClientAt(100, 200);
        // Nothing but idling is asked for; the overlay window finds the dialog's new place and
        // scale by itself.
        Idle();
        const tui::OverlayDraw::WindowRect shown = editor->overlay.GetWindowRect();
        EXPECT_EQ((std::array<int32_t, 4>{shown.x, shown.y, shown.width, shown.height}),
                  (std::array<int32_t, 4>{c.window.x, c.window.y, c.window.width, c.window.height}));
    }
    editor->RebuildOverlay();
    EXPECT_EQ(Commands()[0].x1, 25 + 600);  // trunc(1.5 x 400) + origin
}

TEST_F(LayoutEditorOverlay, SizeHandlesFollowTheEditableSidesAndVanishWhileDragging)
{
    ClickOn(*page->check);
    Idle();
    struct Case {
        const char* name;
        std::array<int16_t, 2> editable;
        std::vector<UIControl*> selection;
        int32_t tracking;
        size_t handles;
    };
    // Eight handles are four corners and four sides; one editable direction leaves the two sides
    // facing it. A control with neither still gets one mark, two selected controls get one each,
    // and a drag in progress hides them all.
    for (const Case& c : {Case{"both sides", {1, 1}, {page->check}, 0, 8}, Case{"width", {1, 0}, {page->check}, 0, 2},
                          Case{"height", {0, 1}, {page->check}, 0, 2}, Case{"neither", {0, 0}, {page->check}, 0, 1},
                          Case{"two selected", {1, 1}, {page->check, page->panel}, 0, 2},
                          Case{"while dragging", {1, 1}, {page->check}, 1, 0}}) {
        SCOPED_TRACE(c.name);
        page->check->isSizeEditable = c.editable;
        editor->selection = c.selection;
        editor->trackingState = c.tracking;
        editor->RebuildOverlay();
        // This colour is what identifies the handles among the other marks.
        EXPECT_EQ(CountInColour(100, 150, 100), c.handles);
    }
}

TEST_F(LayoutEditorOverlay, TheContainerIsFramedAndItsLockedChildrenStruckThrough)
{
    ClickOn(*page->check);
    page->panel->isLocked = true;
    // A selected child is not drawn in the unselected colour, which would spoil the count of three
    // below.
    editor->selection.clear();
    editor->RebuildOverlay();
    EXPECT_EQ(CountInColour(0, 200, 0), 1u);      // the container's frame
    EXPECT_EQ(CountInColour(255, 150, 150), 1u);  // one stroke across the locked panel
    // The locked panel is among the three, so its stroke comes in addition to its ordinary mark.
    EXPECT_EQ(CountInColour(200, 220, 200), 3u);  // the unselected children
}

TEST_F(LayoutEditorOverlay, AResizeOfTheEditedDialogTakesTheOverlayAwayAndBringsItBack)
{
    ClickOn(*page->check);
    ASSERT_TRUE(editor->overlay.IsOpen());
    DGGrowMsgData grow;
    // Phase 0 starts the resize, which closes the overlay and blocks the editor's input; phase 2
    // ends it and undoes both.
    grow.phase = 0;
    dg::SendMessage(edited->hostId, DG_MSG_GROW, 0, reinterpret_cast<DGMessageData>(&grow));
    EXPECT_FALSE(editor->overlay.IsOpen());
    EXPECT_TRUE(editor->inputBlocked);
    grow.phase = 2;
    dg::SendMessage(edited->hostId, DG_MSG_GROW, 0, reinterpret_cast<DGMessageData>(&grow));
    EXPECT_TRUE(editor->overlay.IsOpen());
    EXPECT_FALSE(editor->inputBlocked);
    EXPECT_EQ(editor->editedDialog, edited);
    // The suspension must not cost the user the selection.
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->check});
}

TEST_F(LayoutEditorOverlay, ASplitterDragAlwaysBringsTheOverlayBack)
{
    DGSplitterMsgData drag;
    drag.phase = 0;
    dg::SendMessage(edited->hostId, DG_MSG_SPLITTER, 0, reinterpret_cast<DGMessageData>(&drag));
    EXPECT_FALSE(editor->overlay.IsOpen());
    // A splitter drag ends with phase 1, whereas a resize ends with phase 2.
    drag.phase = 1;
    dg::SendMessage(edited->hostId, DG_MSG_SPLITTER, 0, reinterpret_cast<DGMessageData>(&drag));
    EXPECT_TRUE(editor->overlay.IsOpen());
    EXPECT_FALSE(editor->inputBlocked);
}

TEST_F(LayoutEditorOverlay, AnEditedDialogClosedWhileSuspendedIsNotBroughtBack)
{
    ClickOn(*page->check);
    DialogEditor::SuspendOverlay(true, edited->hostId);
    edited->Close();
    // Resuming must not go back to the dialog remembered at the suspension, since it closed in
    // between.
    DialogEditor::SuspendOverlay(false, 0);
    EXPECT_EQ(editor->editedDialog, nullptr);
    EXPECT_TRUE(editor->selection.empty());
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
