// Direct manipulation on the edited dialog: the overlay's gestures, handed to the UI thread,
// select, move, resize and span a band; released keys nudge, step up and act on the
// selection; nothing happens before the dialog drains its queue.
#include <gtest/gtest.h>

#include "platform/dg/DGMouse.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinDesktop.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;
using Record = DialogEditor::GestureRecord;

// Gestures are queued on the editor as records of gesture, key, press point and cursor point, and
// take effect only when Idle lets the dialog drain that queue on the test's own thread. Screen
// turns page points into the screen points the records carry; Drag and Key queue whole sequences
// and drain them, while Gesture alone leaves its record waiting. The tests then read the results
// from the editor's selection, trackingState and pressPoint, and from the rectangles and children
// of the page.
class LayoutEditorGestures : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        LayoutEditorTest::SetUp();
        OpenEditorOverPage();
        ClickOn(*page->check);  // the page's root is the container
        // The click was wanted only for the container it sets; the tests start with nothing
        // selected.
        editor->selection.clear();
        Idle();
        // Key gestures are ignored while a window other than the add-on's dialogs is in front, so
        // the edited dialog is put there for the tests that nudge.
        win::SetForegroundWindow(DGGetDialogWindow(edited->hostId));
    }
    void TearDown() override
    {
        // The modifiers set by Key and by the band test belong to dg, not to this fixture, and
        // would otherwise carry over into the next test.
        dg::ResetMouse();
        LayoutEditorTest::TearDown();
    }
    // The screen point of a page point of the edited page.
    tui::OverlayDraw::Point Screen(int16_t pageX, int16_t pageY) const
    {
        // Converting (0, 0) yields the offset between page and client coordinates. It is
        // subtracted to reach the client area, and the client area's screen position is then
        // added.
        int16_t ox = 0, oy = 0, left = 0, top = 0;
        page->hostView->ToClientCoords(ox, oy);
        DGGetDialogClientPosition(edited->hostId, &left, &top);
        return {pageX - ox + left, pageY - oy + top};
    }
    void Gesture(int32_t gesture, tui::OverlayDraw::Point press, tui::OverlayDraw::Point cursor, int32_t key = 0)
    {
        // The record takes the key in second place; here it comes last so that mouse gestures can
        // leave it at 0.
        editor->QueueGesture({gesture, key, press, cursor});
    }
    // Press, drag start and moves through the points, release at the last; drained at once.
    void Drag(tui::OverlayDraw::Point from, const std::vector<tui::OverlayDraw::Point>& through)
    {
        Gesture(tui::OverlayDraw::kPress, from, from);
        Gesture(tui::OverlayDraw::kDragStart, from, from);
        // Each move keeps the original press point and changes only the cursor, so a displacement
        // is measured from the press and not from the move before.
        for (const auto& point : through) Gesture(tui::OverlayDraw::kDragMove, from, point);
        // The list of points must not be empty, because its last one is also the release point.
        Gesture(tui::OverlayDraw::kReleaseAfterHold, from, through.back());
        Idle();
    }
    void Key(int32_t key, bool ctrl = false)
    {
        // Set before the queue is drained, and left set after the return until the next call
        // changes it.
        dg::SetMouseModifiers(ctrl ? DG_MOD_COMMAND : 0);
        const auto at = Screen(300, 200);
        // The press lies on the dialog, since one outside would disable what follows it.
        Gesture(tui::OverlayDraw::kPress, at, at);
        Gesture(tui::OverlayDraw::kKeyUp, at, at, key);
        Idle();
    }
};

TEST_F(LayoutEditorGestures, AClickSelectsOnlyOnceTheUIThreadRunsIt)
{
    const auto at = Screen(300, 20);  // the check
    Gesture(tui::OverlayDraw::kPress, at, at);
    Gesture(tui::OverlayDraw::kClick, at, at);
    // Still empty although both records are queued: queueing by itself changes nothing.
    EXPECT_TRUE(editor->selection.empty());
    Idle();
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->check});
}

TEST_F(LayoutEditorGestures, APressOutsideTheDialogDisablesWhatFollows)
{
    const tui::OverlayDraw::Point outside{-500, -500};
    Gesture(tui::OverlayDraw::kPress, outside, outside);
    // The cursor is over the check, so only the press point outside can keep this click from
    // selecting it.
    Gesture(tui::OverlayDraw::kClick, outside, Screen(300, 20));
    Idle();
    EXPECT_EQ(editor->pressPoint[0], -1);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorGestures, PositionsAreTheStartPlusTheWholeDisplacement)
{
    // With both rectangles equal, the expected result is the same whichever of them the drag
    // starts from.
    page->check->rectangle = page->check->rectangleCurrent;
    const ControlRect start = page->check->rectangle;
    const auto from = Screen(300, 20);
    // Nothing is selected yet, so the drag start must also pick the check. The moves lie 10,0 and
    // then 6,2 from the press; the result is 6,2, not the sum 16,2.
    Drag(from, {{from.x + 10, from.y}, {from.x + 6, from.y + 2}});
    EXPECT_EQ(page->check->rectangle,
              (ControlRect{static_cast<int16_t>(start[0] + 6), static_cast<int16_t>(start[1] + 2),
                           static_cast<int16_t>(start[2] + 6), static_cast<int16_t>(start[3] + 2)}));
    EXPECT_EQ(editor->trackingState, 0);
}

TEST_F(LayoutEditorGestures, TheGripFollowsTheHandlesAndTheEditableSides)
{
    // The sides are 160 by 20 with the centre at (300, 20), so the side handles sit at x 300 or y
    // 20. The points tried lie at most 4 from their handle on either axis.
    page->check->rectangleCurrent = page->check->rectangle = {220, 10, 380, 30};
    struct Case {
        const char* name;
        std::array<int16_t, 2> editable;
        int16_t x, y;
        int32_t grip;
    };
    // Grips: 1 moves, 2 to 5 are left, top, right and bottom, 6 to 9 the corners. A corner needs
    // both sides editable: (223, 13) gives 6, but 1 once the height is fixed.
    for (const Case& c : {Case{"top-left", {1, 1}, 223, 13, 6}, Case{"top-right", {1, 1}, 376, 12, 7},
                          Case{"bottom-left", {1, 1}, 221, 28, 8}, Case{"bottom-right", {1, 1}, 380, 30, 9},
                          Case{"top", {1, 1}, 300, 11, 3}, Case{"bottom", {0, 1}, 304, 29, 5},
                          Case{"left", {1, 0}, 222, 16, 2}, Case{"right", {1, 0}, 378, 24, 4},
                          Case{"corner without height", {1, 0}, 223, 13, 1}, Case{"middle", {1, 1}, 250, 20, 1}}) {
        SCOPED_TRACE(c.name);
        page->check->isSizeEditable = c.editable;
        editor->selection = {page->check};
        int16_t x = c.x, y = c.y;
        int16_t ox = 0, oy = 0;
        page->hostView->ToClientCoords(ox, oy);
        EXPECT_EQ(editor->BeginTracking(static_cast<int16_t>(x - ox), static_cast<int16_t>(y - oy), false), c.grip);
    }
    // Two selected controls move together whatever the grip.
    page->check->isSizeEditable = {1, 1};
    editor->selection = {page->check, page->panel};
    int16_t ox = 0, oy = 0;
    page->hostView->ToClientCoords(ox, oy);
    // The same point gave grip 6 while the check was selected alone.
    EXPECT_EQ(editor->BeginTracking(static_cast<int16_t>(223 - ox), static_cast<int16_t>(13 - oy), false), 1);
}

TEST_F(LayoutEditorGestures, ABandSelectsTheChildrenItTouchesAndWithCtrlTogglesThem)
{
    page->panel->isLocked = true;
    // The press at (215, 5) has to miss the controls, because a drag starting on one moves it
    // instead of spanning a band.
    Drag(Screen(215, 5), {Screen(390, 110)});
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->check});  // the locked panel is never taken
    page->panel->isLocked = false;
    dg::SetMouseModifiers(DG_MOD_COMMAND);
    // With the modifier, a band over a partly selected group adds what is missing: the check stays
    // and the panel joins. The same band again, with both selected, removes both.
    Drag(Screen(215, 5), {Screen(390, 110)});
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->check, page->panel}));
    Drag(Screen(215, 5), {Screen(390, 110)});
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorGestures, ReleasedKeysNudgeStepUpAndClearTheSelection)
{
    editor->selection = {page->ok};
    const ControlRect start = page->ok->rectangle;
    // Codes 37 to 40 are left, up, right and down, one unit each. Horizontally 2 - 1 gives +1,
    // vertically 1 - 2 gives -1.
    for (int32_t key : {39, 39, 40, 37, 38, 38}) Key(key);
    EXPECT_EQ(page->ok->rectangle,
              (ControlRect{static_cast<int16_t>(start[0] + 1), static_cast<int16_t>(start[1] - 1),
                           static_cast<int16_t>(start[2] + 1), static_cast<int16_t>(start[3] - 1)}));
    Key(8);  // Backspace: the parent of the button
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->box});
    Key(27);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorGestures, CtrlXCutsWithoutAskingAndCtrlVPastesItBack)
{
    editor->selection = {page->check};
    Key(88);  // X alone does nothing
    EXPECT_EQ(page->root.children.size(), 3u);
    Key(88, true);
    Idle();
    EXPECT_EQ(page->root.children.size(), 2u);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    Key(86, true);
    Idle();
    ASSERT_EQ(page->root.children.size(), 3u);
    // The paste appends to the root's children. It is recognised by idName, as the pasted control
    // need not be the object page->check pointed to.
    EXPECT_EQ(page->root.children.back()->idName, "check");
}

TEST_F(LayoutEditorGestures, DeleteAsksBeforeItRemoves)
{
    editor->selection = {page->check};
    // Queued before the key, because the question is answered while the key is being handled.
    // Answer 3 keeps the controls, answer 1 removes them.
    host::StandInHost::Get().QueueAlertAnswer(3);
    Key(46);
    Idle();
    EXPECT_EQ(host::StandInHost::Get().Alerts().back().title, "Remove Controls");
    EXPECT_EQ(page->root.children.size(), 3u);
    host::StandInHost::Get().QueueAlertAnswer(1);
    // Relies on the selection having survived the refused removal.
    Key(46);
    Idle();
    EXPECT_EQ(page->root.children.size(), 2u);
}

TEST_F(LayoutEditorGestures, KeysCountOnlyWhileAnAddOnWindowIsInFront)
{
    editor->selection = {page->ok};
    const ControlRect start = page->ok->rectangle;
    // A window in front that is none of the add-on's dialogs.
    ASSERT_NE(editor->overlay.Window(), nullptr);
    win::SetForegroundWindow(editor->overlay.Window());
    Key(39);
    EXPECT_EQ(page->ok->rectangle, start);
}

}  // namespace
