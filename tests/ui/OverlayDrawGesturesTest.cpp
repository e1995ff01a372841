// The overlay's gestures from the input over the process's windows, played on the manual
// clock: the hold (300 ms), click (100 ms) and drag (17 ms) timers fire only when the test
// moves the clock, and each step waits until the overlay thread has handled it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinRawInput.h"
#include "platform/win/WinThreads.h"
#include "tests/ui/OverlayDrawFixture.h"

namespace {

using tsltest::GestureNotes;
using tsltest::ProcessWindow;
using tsltest::Settle;
using tui::OverlayDraw;

// Each step is one injected input or one move of the clock: hold is 300 ms, clickTime 100 ms,
// halfClickTime 50 ms and dragTime 17 ms.
enum class Step { press, release, move, rightPress, wheel, hold, clickTime, dragTime, halfClickTime };

// The overlay is the last member and so is destroyed first. The notes its callback writes to and
// the dialog the input is aimed at outlive it even when a test stops at a failed ASSERT.
class OverlayGestures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock is on before the overlay opens, so its timers do not start on real
        // time.
        win::SetManualClock(true);
        ASSERT_NE(dialog.Handle(), nullptr);
        // The rectangle surrounds the dialog with a margin: 25 pixels at the left, top and right
        // (100 - 25 = 75, 200 - 25 = 175, 75 + 450 = 525) and 30 below (175 + 355 = 530 against
        // 500).
        overlay.SetWindowRect(75, 175, 450, 355, false);
        overlay.SetGestureCallback(tsltest::NoteGesture, &notes);
        ASSERT_TRUE(overlay.Open(-1, -1));
        ASSERT_TRUE(overlay.IsOpen());
    }
    void TearDown() override
    {
        // The overlay closes while the clock is still manual, so the switch back to real time
        // finds it without a window.
        overlay.Close();
        win::SetManualClock(false);
    }
    // x and y are client coordinates of the dialog; the default (50, 60) is (150, 260) on the
    // screen. A failed ASSERT in here ends this helper, not the test that calls it.
    void Mouse(win::UINT message, int x = 50, int y = 60, int wheel = 0)
    {
        ASSERT_TRUE(win::InjectMouse(dialog.Handle(), message, x, y, wheel));
        // The input has to be handled before the next step. Otherwise a following Advance could
        // move the clock before the press or release has started its timer.
        Settle(overlay);
    }
    void Advance(win::DWORD milliseconds)
    {
        win::AdvanceManualClock(milliseconds);
        Settle(overlay);
    }
    void Play(const std::vector<Step>& steps)
    {
        // Pointer steps all use the same point, so a move here counts as a move by its message and
        // not by a changed position.
        for (Step step : steps) {
            switch (step) {
            case Step::press: Mouse(win::WM_LBUTTONDOWN); break;
            case Step::release: Mouse(win::WM_LBUTTONUP); break;
            case Step::move: Mouse(win::WM_MOUSEMOVE); break;
            case Step::rightPress: Mouse(win::WM_RBUTTONDOWN); break;
            case Step::wheel: Mouse(win::WM_MOUSEWHEEL, 50, 60, 120); break;
            case Step::hold: Advance(300); break;
            case Step::clickTime: Advance(100); break;
            case Step::halfClickTime: Advance(50); break;
            case Step::dragTime: Advance(17); break;
            }
        }
    }

    ProcessWindow dialog{100, 200, 400, 300};
    GestureNotes notes;
    OverlayDraw overlay{true};
};

// The codes are written as numbers: 0 is kPress, 1 kHover, 2 kClick and 4 kDragStart; 3 stands for
// the second press, 5 for a drag's move and 6 for the release after a hold.
TEST_F(OverlayGestures, SequencesOfPressesMovesAndTimers)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int32_t> codes;
    };
    // In the drag cases one move after the hold yields just 4, as the hover case shows, so both 5s
    // stem from the second move and what follows it. With the clock standing still the release
    // brings the last 5 ahead of its 6; without a release the 17 ms step brings it.
    const Case cases[] = {
        {"a short click is reported when the click time has passed", {Step::press, Step::release}, {0}},
        {"click", {Step::press, Step::release, Step::clickTime}, {0, 2}},
        {"second press within the click time, and no click",
         {Step::press, Step::release, Step::halfClickTime, Step::press, Step::clickTime},
         {0, 3}},
        {"held and released without moving", {Step::press, Step::hold, Step::release}, {0, 6}},
        {"drag: start, move, the pending move delivered at the release",
         {Step::press, Step::hold, Step::move, Step::move, Step::release},
         {0, 4, 5, 5, 6}},
        {"drag: the drag timer's trailing move",
         {Step::press, Step::hold, Step::move, Step::move, Step::dragTime},
         {0, 4, 5, 5}},
        {"moves before the hold time hover",
         {Step::press, Step::move, Step::move, Step::hold, Step::move},
         {0, 1, 1, 4}},
        {"a move without a press hovers", {Step::move}, {1}},
        {"a right press and a wheel turn are moves", {Step::rightPress, Step::wheel}, {1, 1}},
    };
    // One overlay plays all the cases in turn, so a button or timer left over from one case would
    // add codes to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.steps);
        EXPECT_EQ(notes.Codes(), c.codes);
        // Back to rest for the next case: no button down, no timer pending.
        Play({Step::release, Step::clickTime, Step::hold});
        // The notes are cleared after the steps back to rest, because those can report gestures
        // too: the first case leaves a click pending, which comes out as 2 there.
        notes.Clear();
    }
}

TEST_F(OverlayGestures, ReportsCarryThePressPointAndTheCursorOnTheScreen)
{
    Mouse(win::WM_LBUTTONDOWN, 50, 60);
    Advance(300);
    Mouse(win::WM_MOUSEMOVE, 70, 65);
    // Entry 0 is the press; the hold itself reports nothing, and the move after it gives the drag
    // start at entry 1. That entry keeps the press point while the cursor follows the move: 100 +
    // 70 = 170 and 200 + 65 = 265.
    const std::vector<tsltest::NotedGesture> gestures = notes.All();
    ASSERT_EQ(gestures.size(), 2u);
    EXPECT_EQ(gestures[1].code, OverlayDraw::kDragStart);
    EXPECT_EQ(gestures[1].press.x, 150);  // the dialog's client (50, 60) at (100, 200) on the screen
    EXPECT_EQ(gestures[1].press.y, 260);
    EXPECT_EQ(gestures[1].cursor.x, 170);
    EXPECT_EQ(gestures[1].cursor.y, 265);
}

TEST_F(OverlayGestures, KeysOverTheProcessWindowsAreReportedWithTheirVirtualKey)
{
    // This move also gives the first note, so the two key reports are entries 1 and 2.
    Mouse(win::WM_MOUSEMOVE);  // the pointer over the dialog
    ASSERT_TRUE(win::InjectKey(dialog.Handle(), win::WM_KEYDOWN, win::VK_LEFT));
    ASSERT_TRUE(win::InjectKey(dialog.Handle(), win::WM_KEYUP, win::VK_LEFT));
    Settle(overlay);
    const std::vector<tsltest::NotedGesture> gestures = notes.All();
    ASSERT_EQ(gestures.size(), 3u);
    EXPECT_EQ(gestures[1].code, OverlayDraw::kKeyDown);
    EXPECT_EQ(gestures[1].key, win::VK_LEFT);
    EXPECT_EQ(gestures[2].code, OverlayDraw::kKeyUp);
    EXPECT_EQ(gestures[2].key, win::VK_LEFT);
}

TEST_F(OverlayGestures, InputAwayFromTheProcessWindowsIsNotListenedTo)
{
    // (-40, -40) from the dialog's corner is (60, 160) on the screen, which is outside the
    // overlay's rectangle as well, since that starts at (75, 175).
    Mouse(win::WM_MOUSEMOVE, -40, -40);  // the pointer left the dialog for another application
    ASSERT_TRUE(win::InjectKey(dialog.Handle(), win::WM_KEYDOWN, 'A'));
    Mouse(win::WM_LBUTTONDOWN, -40, -40);
    Settle(overlay);
    EXPECT_TRUE(notes.All().empty());
}

TEST_F(OverlayGestures, RecordsOfOtherDevicesCombinedFlagsAndEmptyRecords)
{
    win::RAWINPUT hid{};
    hid.header.dwType = win::RIM_TYPEHID;
    hid.header.dwSize = sizeof(win::RAWINPUT);
    // The record's dwSize stays 0 although its flags say left button down, so reading it by its
    // flags alone would show up as a press.
    win::RAWINPUT empty{};
    empty.header.dwType = win::RIM_TYPEMOUSE;
    empty.data.mouse.usButtonFlags = win::RI_MOUSE_LEFT_BUTTON_DOWN;
    win::RAWINPUT combined{};
    combined.header.dwType = win::RIM_TYPEMOUSE;
    combined.header.dwSize = sizeof(win::RAWINPUT);
    combined.data.mouse.usButtonFlags = win::RI_MOUSE_LEFT_BUTTON_DOWN | win::RI_MOUSE_RIGHT_BUTTON_DOWN;
    for (const win::RAWINPUT& record : {hid, empty, combined}) ASSERT_TRUE(win::InjectRawInput(record));
    Settle(overlay);
    // The three records together give one hover and no press, though two of them carry the
    // left-button flag.
    EXPECT_EQ(notes.Codes(), (std::vector<int32_t>{OverlayDraw::kHover}));
}

}  // namespace

namespace {

TEST(OverlayGesturesOfItsOwnWindow, AnOverlayThatTakesInputReadsItsOwnMouseMessages)
{
    win::SetManualClock(true);
    tsltest::GestureNotes notes;
    {
        // The inner scope ends the overlay before the notes it writes to and before the clock
        // returns to real time.
        OverlayDraw overlay(false);
        overlay.SetWindowRect(0, 0, 100, 100, false);
        overlay.SetGestureCallback(tsltest::NoteGesture, &notes);
        ASSERT_TRUE(overlay.Open(-1, -1));
        const win::HWND window = overlay.Window();
        // Compared as a whole: without WS_EX_TRANSPARENT the window receives pointer messages
        // itself, which is why the input below is sent to it and not to a dialog.
        EXPECT_EQ(win::GetWindowLongPtrW(window, win::GWL_EXSTYLE), static_cast<win::LONG_PTR>(win::WS_EX_TOPMOST));
        // Four messages lead to three gestures, of which the last needs the 100 ms below. A right
        // press gives no hover here, unlike one that arrives as raw input.
        for (win::UINT message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_RBUTTONDOWN, win::WM_LBUTTONUP})
            ASSERT_TRUE(win::InjectMouse(window, message, 5, 5, 0));
        Settle(overlay);
        win::AdvanceManualClock(100);
        Settle(overlay);
        // The right press only took the focus; the release started the click timer.
        EXPECT_EQ(notes.Codes(), (std::vector<int32_t>{OverlayDraw::kHover, OverlayDraw::kPress, OverlayDraw::kClick}));
        EXPECT_EQ(win::GetFocus(), window);
    }
    win::SetManualClock(false);
}

}  // namespace
