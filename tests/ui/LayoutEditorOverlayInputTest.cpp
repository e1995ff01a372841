// The editor's overlay listening to the edited dialog's own window: a click selects and a
// released arrow key moves the selection, both carried out when the UI thread drains the
// editor's queue.
#include <gtest/gtest.h>

#include "platform/win/WinDesktop.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindowMessages.h"
#include "tests/ui/LayoutEditorFixture.h"
#include "tests/ui/OverlayDrawFixture.h"

namespace {

using namespace archiCad::ui;

class LayoutEditorOverlayInput : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        LayoutEditorTest::SetUp();
        win::SetManualClock(true);
    }
    void TearDown() override
    {
        LayoutEditorTest::TearDown();
        win::SetManualClock(false);
    }
};

TEST_F(LayoutEditorOverlayInput, AClickAndAnArrowKeyOnTheEditedDialogReachTheEditor)
{
    OpenEditorOverPage();
    ClickOn(*page->check);  // the page's root becomes the container
    editor->selection.clear();
    Idle();
    editor->FollowEditedDialog();
    win::SetForegroundWindow(DGGetDialogWindow(edited->hostId));
    const win::HWND window = DGGetDialogWindow(edited->hostId);
    int16_t x = 0, y = 0;
    PointOver(*page->check, x, y);
    ASSERT_TRUE(win::InjectMouse(window, win::WM_MOUSEMOVE, x, y, 0));
    ASSERT_TRUE(win::InjectMouse(window, win::WM_LBUTTONDOWN, x, y, 0));
    ASSERT_TRUE(win::InjectMouse(window, win::WM_LBUTTONUP, x, y, 0));
    tsltest::Settle(editor->overlay);
    win::AdvanceManualClock(100);
    tsltest::Settle(editor->overlay);
    EXPECT_TRUE(editor->selection.empty());  // nothing changes on the overlay's thread
    Idle();
    ASSERT_EQ(editor->selection, std::vector<UIControl*>{page->check});
    const ControlRect start = page->check->rectangle;
    ASSERT_TRUE(win::InjectKey(window, win::WM_KEYUP, win::VK_RIGHT));
    tsltest::Settle(editor->overlay);
    Idle();
    EXPECT_EQ(page->check->rectangle[0], start[0] + 1);
}

}  // namespace
