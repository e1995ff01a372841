// The overlay's window: opening and closing on its own thread, the shared class
// registration, its placement and what its pixels show.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/WinGdiText.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinSound.h"
#include "platform/win/WinThreads.h"
#include "tests/ui/OverlayDrawFixture.h"

namespace {

using tsltest::Settle;
using tui::OverlayDraw;

// The class is there when a window of it can be made.
bool ClassRegistered()
{
    const win::HWND probe = win::CreateWindowExW(0, OverlayDraw::kClassName, L"", win::WS_POPUP, 0, 0, 1, 1, nullptr,
                                                 nullptr, nullptr, nullptr);
    if (!probe) return false;
    win::DestroyWindow(probe);
    return true;
}

win::POINT ScreenOrigin(win::HWND window)
{
    win::POINT origin{0, 0};
    win::ClientToScreen(window, &origin);
    return origin;
}

struct Pixels {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

Pixels Shown(const OverlayDraw& overlay)
{
    Pixels pixels;
    EXPECT_TRUE(win::WindowPixelsForTest(overlay.Window(), &pixels.argb, &pixels.width, &pixels.height));
    return pixels;
}

TEST(OverlayDrawWindow, OpensOnItsOwnThreadAndClosesSynchronously)
{
    OverlayDraw overlay(true);
    overlay.SetWindowRect(10, 20, 200, 100, false);
    ASSERT_TRUE(overlay.Open(-1, -1));
    ASSERT_TRUE(overlay.IsOpen());
    const win::HWND window = overlay.Window();
    EXPECT_NE(win::GetWindowThreadProcessId(window, nullptr), win::GetCurrentThreadId());
    const win::LONG_PTR exStyle = win::GetWindowLongPtrW(window, win::GWL_EXSTYLE);
    EXPECT_EQ(exStyle, static_cast<win::LONG_PTR>(win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW | win::WS_EX_TRANSPARENT |
                                                  win::WS_EX_TOPMOST));
    EXPECT_EQ(ScreenOrigin(window).x, 10);
    EXPECT_EQ(ScreenOrigin(window).y, 20);

    // Open again: already open, so no second thread, which the held thread start would refuse.
    win::HoldNewThreads(true);
    EXPECT_TRUE(overlay.Open(50, -1));
    win::HoldNewThreads(false);
    EXPECT_EQ(overlay.Window(), window);

    overlay.Close();
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(overlay.Window(), nullptr);

    // It opens again after closing.
    ASSERT_TRUE(overlay.Open(-1, -1));
    EXPECT_TRUE(overlay.IsOpen());
}

TEST(OverlayDrawWindow, AThreadThatCannotStartFailsTheOpen)
{
    OverlayDraw overlay(true);
    win::HoldNewThreads(true);
    EXPECT_FALSE(overlay.Open(20, -1));
    win::HoldNewThreads(false);
    EXPECT_FALSE(overlay.IsOpen());
}

win::LRESULT RefusingProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    return message == win::WM_CREATE ? -1 : win::DefWindowProcW(window, message, wParam, lParam);
}

TEST(OverlayDrawWindow, AWindowThatCannotBeMadeBeepsAndTheUnlimitedWaitEnds)
{
    // A class of the name that refuses its windows: counted as registered, and every window fails.
    win::WNDCLASSW refusing{};
    refusing.lpfnWndProc = RefusingProcedure;
    refusing.lpszClassName = OverlayDraw::kClassName;
    ASSERT_NE(win::RegisterClassW(&refusing), 0);
    const win::BeepRecord before = win::Beeps();
    {
        OverlayDraw overlay(true);
        EXPECT_TRUE(overlay.Open(-1, -1));  // returns although the window never comes
        EXPECT_FALSE(overlay.IsOpen());
        const win::BeepRecord after = win::Beeps();
        EXPECT_EQ(after.count, before.count + 1);
        EXPECT_EQ(after.frequency, 300u);
        EXPECT_EQ(after.milliseconds, 300u);
        overlay.AddLine(0, 0, 1, 1, 1);  // the list still fills
        EXPECT_EQ(overlay.Commands().size(), 1u);
    }
    // The overlay counted itself in, so its end unregistered the class it found.
    EXPECT_EQ(OverlayDraw::RegistrationCount(), 0);
    EXPECT_FALSE(win::UnregisterClassW(OverlayDraw::kClassName, nullptr));
}

std::atomic<bool> gCreationHeld{false};

// Holds the window's making until the test lets it go, and ends the thread's loop as the
// overlay's own procedure does.
win::LRESULT HoldingProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_CREATE)
        while (gCreationHeld.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (message == win::WM_DESTROY) win::PostQuitMessage(0);
    return win::DefWindowProcW(window, message, wParam, lParam);
}

TEST(OverlayDrawWindow, AnOpenWithoutWaitReturnsOnceTheThreadRunsBeforeTheWindowExists)
{
    win::WNDCLASSW holding{};
    holding.lpfnWndProc = HoldingProcedure;
    holding.lpszClassName = OverlayDraw::kClassName;
    ASSERT_NE(win::RegisterClassW(&holding), 0);
    gCreationHeld = true;
    OverlayDraw overlay(true);
    EXPECT_TRUE(overlay.Open(-1, 0));
    EXPECT_FALSE(overlay.IsOpen());  // the window is still being made
    gCreationHeld = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!overlay.IsOpen() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(overlay.IsOpen());
}

TEST(OverlayDrawWindow, TheLastOverlayUnregistersTheSharedClassOneOfTwoKeepsIt)
{
    auto first = std::make_unique<OverlayDraw>(true);
    auto second = std::make_unique<OverlayDraw>(false);
    ASSERT_TRUE(first->Open(-1, -1));
    ASSERT_TRUE(second->Open(-1, -1));
    // Closing and opening again counts an overlay only once.
    second->Close();
    ASSERT_TRUE(second->Open(-1, -1));
    EXPECT_EQ(OverlayDraw::RegistrationCount(), 2);
    EXPECT_TRUE(first->OwnsClassRegistration());

    first.reset();
    EXPECT_EQ(OverlayDraw::RegistrationCount(), 1);
    EXPECT_TRUE(ClassRegistered());
    second.reset();
    EXPECT_EQ(OverlayDraw::RegistrationCount(), 0);
    EXPECT_FALSE(ClassRegistered());
}

TEST(OverlayDrawWindow, UnregisteringGivesUpWhileAWindowOfTheClassStays)
{
    win::HWND stray = nullptr;
    {
        OverlayDraw overlay(true);
        ASSERT_TRUE(overlay.Open(-1, -1));
        stray = win::CreateWindowExW(0, OverlayDraw::kClassName, L"", win::WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(stray, nullptr);
    }  // the class cannot go while the stray window is there: the attempts end
    EXPECT_EQ(OverlayDraw::RegistrationCount(), 0);
    win::DestroyWindow(stray);
    EXPECT_TRUE(win::UnregisterClassW(OverlayDraw::kClassName, nullptr));
}

TEST(OverlayDrawWindow, AnUnchangedRectangleDoesNothingAndAClearApplyOnlyStores)
{
    OverlayDraw overlay(true);
    overlay.SetWindowRect(30, 40, 100, 80, false);
    ASSERT_TRUE(overlay.Open(-1, -1));
    const win::HWND window = overlay.Window();

    win::SetWindowPos(window, nullptr, 5, 6, 100, 80, win::SWP_NOZORDER);
    overlay.SetWindowRect(30, 40, 100, 80, true);  // unchanged: the window stays where it was put
    EXPECT_EQ(ScreenOrigin(window).x, 5);

    overlay.SetWindowRect(60, 70, 100, 80, false);
    EXPECT_EQ(ScreenOrigin(window).x, 5);
    EXPECT_EQ(overlay.GetWindowRect().x, 60);
    overlay.SetWindowRect(61, 71, 100, 80, true);
    EXPECT_EQ(ScreenOrigin(window).x, 61);
    EXPECT_EQ(ScreenOrigin(window).y, 71);

    overlay.SetWindowRect(90, 95, 100, 80, false);  // takes effect at the next open
    overlay.Close();
    ASSERT_TRUE(overlay.Open(-1, -1));
    EXPECT_EQ(ScreenOrigin(overlay.Window()).x, 90);
    EXPECT_EQ(ScreenOrigin(overlay.Window()).y, 95);
}

TEST(OverlayDrawWindow, ThePointerCaptureOfAPressLeavesTheWindowBeneathItsInputAndGoesWithTheClose)
{
    tsltest::ProcessWindow dialog(0, 0, 100, 100);
    tsltest::GestureNotes notes;
    OverlayDraw overlay(true);
    overlay.SetGestureCallback(tsltest::NoteGesture, &notes);
    ASSERT_TRUE(overlay.Open(-1, -1));
    ASSERT_TRUE(win::InjectMouse(dialog.Handle(), win::WM_LBUTTONDOWN, 10, 10, 0));
    Settle(overlay);
    EXPECT_EQ(win::GetCapture(), overlay.Window());
    // See-through, the overlay does not take the pointer from the window beneath it.
    ASSERT_TRUE(win::InjectMouse(dialog.Handle(), win::WM_LBUTTONUP, 10, 10, 0));
    bool dialogGotIt = false;
    win::MSG message{};
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
        dialogGotIt = dialogGotIt || (message.hwnd == dialog.Handle() && message.message == win::WM_LBUTTONUP);
        win::DispatchMessageW(&message);  // the dialog's paint validates it
    }
    EXPECT_TRUE(dialogGotIt);
    overlay.Close();
    EXPECT_EQ(win::GetCapture(), nullptr);
}

class OverlayDrawPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        overlay.SetWindowRect(0, 0, 120, 60, false);
        ASSERT_TRUE(overlay.Open(-1, -1));
    }
    void Draw(const std::function<void(OverlayDraw&)>& fill)
    {
        overlay.Lock();
        overlay.ClearCommands();
        fill(overlay);
        overlay.Unlock();
        overlay.Invalidate();
        Settle(overlay);
    }
    OverlayDraw overlay{true};
};

TEST_F(OverlayDrawPixels, BlackAndUncoveredPixelsAreSeeThroughFilledRectanglesHaveNoOutline)
{
    Draw([](OverlayDraw& o) {
        o.style = OverlayDraw::kFilled;
        o.colour = OverlayDraw::Colour{0, 180, 0};
        o.AddRect(10, 10, 30, 20, 3);
        o.style = OverlayDraw::kSolid;
        o.colour = OverlayDraw::Colour{0, 0, 0};
        o.AddRect(40, 10, 60, 30, 2);
        o.colour = OverlayDraw::Colour{255, 0, 0};
        o.AddRect(70, 10, 90, 30, 1);
    });
    const Pixels pixels = Shown(overlay);
    ASSERT_EQ(pixels.width, 120);
    const uint32_t green = 0xFF00B400u, red = 0xFFFF0000u;
    EXPECT_EQ(pixels.At(10, 10), green);  // fill reaches the corner: no pen of its own
    EXPECT_EQ(pixels.At(20, 15), green);
    EXPECT_EQ(pixels.At(29, 19), green);
    EXPECT_EQ(pixels.At(30, 20), 0u);  // the right and bottom edges lie outside, as in GDI
    EXPECT_EQ(pixels.At(40, 10), 0u);  // drawn in black: the colour key
    EXPECT_EQ(pixels.At(5, 5), 0u);    // covered by nothing
    EXPECT_EQ(pixels.At(70, 10), red);
    EXPECT_EQ(pixels.At(80, 20), 0u);  // an outline only

    overlay.SetOpacity(0.2f);
    Settle(overlay);
    EXPECT_EQ(Shown(overlay).At(20, 15), 0x3300B400u);  // alpha (int)(0.2 * 255) = 51
}

TEST_F(OverlayDrawPixels, LinesDrawInTheLowBytesOfTheirColoursAndTheirPenStyle)
{
    Draw([](OverlayDraw& o) {
        o.colour = OverlayDraw::Colour{0x1FF, 0x10, 0x20};  // the low byte only: 0xFF
        o.style = OverlayDraw::kSolid;
        o.AddLine(0, 5, 40, 5, 1);
        o.style = OverlayDraw::kDotted;
        o.AddLine(0, 15, 40, 15, 1);
    });
    const Pixels lines = Shown(overlay);
    int solid = 0, dotted = 0;
    for (int x = 0; x < 40; ++x) {
        solid += lines.At(x, 5) == 0xFFFF1020u;
        dotted += lines.At(x, 15) == 0xFFFF1020u;
    }
    EXPECT_EQ(solid, 40);
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 30);
}

TEST_F(OverlayDrawPixels, TextOutsideAsciiDrawsWhole)
{
    const std::string text = "Größe €𝄞x";
    Draw([&](OverlayDraw& o) {
        o.colour = OverlayDraw::Colour{255, 255, 255};
        o.AddText(OverlayDraw::Point16{4, 4}, text);
    });
    const Pixels shown = Shown(overlay);

    // The same text drawn whole into plain pixels over black, in the overlay's font.
    std::vector<uint32_t> reference(static_cast<size_t>(shown.width * shown.height), 0xFF000000u);
    const win::HDC dc = win::CreatePixelDC(reference.data(), shown.width, shown.height);
    const win::HFONT font =
        win::CreateFontW(16, 0, 0, 0, win::FW_BOLD, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEVICE_PRECIS,
                         win::CLIP_DEFAULT_PRECIS, win::ANTIALIASED_QUALITY, win::VARIABLE_PITCH, L"Arial");
    win::SelectObject(dc, font);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, win::RGB(255, 255, 255));
    const std::wstring units = {L'G', L'r', 0xF6, 0xDF, L'e', L' ', 0x20AC, 0xD834, 0xDD1E, L'x'};
    win::TextOutW(dc, 4, 4, units.c_str(), static_cast<int>(units.size()));
    win::DeleteDC(dc);
    win::DeleteObject(font);

    int lit = 0, lastLitColumn = -1;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const uint32_t want = reference[static_cast<size_t>(y * shown.width + x)] & 0xFFFFFFu;
            EXPECT_EQ(shown.At(x, y) & 0xFFFFFFu, want) << x << "," << y;
            if (want != 0) {
                ++lit;
                lastLitColumn = std::max(lastLitColumn, x);
            }
        }
    EXPECT_GT(lit, 50);
    EXPECT_GT(lastLitColumn, 60);  // the closing "x" is there
}

}  // namespace
