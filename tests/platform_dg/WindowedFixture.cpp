// The windowed tests' fixture: starting and ending the mode, the palette, a person's input and
// the screen's pixels.
#include "tests/platform_dg/WindowedFixture.h"

#include <X11/Xutil.h>

#include "platform/dg/DGState.h"
#include "platform/dg/DGWindowed.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"

namespace tsltest {

// A skip or a failed assertion returns from this method only, so a derived SetUp has to check for
// both before it opens a palette; TearDown runs in either case.
void WindowedTest::SetUp()
{
    std::string why;
    if (!StartXvfbDisplay(why)) GTEST_SKIP() << why;
    dg::Reset();
    if (options.manualClock) win::SetManualClockMode(true);
    ASSERT_TRUE(dg::StartWindowedMode()) << "the windowed mode starts on the display";
}

void WindowedTest::TearDown()
{
    // Still null when no test code called Screen().
    if (xScreen) XCloseDisplay(xScreen);
    dg::StopWindowedMode();
    dg::Reset();
    if (options.manualClock) win::SetManualClockMode(false);
}

int16_t WindowedTest::OpenPalette(DGDialCallBack callback, DGUserData userData)
{
    palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, callback, userData, {});
    DGShowModelessDialog(palette, 0);
    window = DGGetDialogWindow(palette);
    return palette;
}

void WindowedTest::Pump()
{
    // Messages that handlers post while this loop runs are carried out too, as it ends only on an
    // empty queue.
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&message);
}

void WindowedTest::Mouse(win::UINT message, int x, int y, win::HWND target) const
{
    win::InjectMouse(target ? target : window, message, x, y, 0);
    Pump();
}

void WindowedTest::Click(win::HWND target, int x, int y, int dx, int dy)
{
    // The press is pumped before the release is injected, so its handlers have finished by then;
    // with x 10 and dx 2 the release falls at 12.
    win::InjectMouse(target, win::WM_LBUTTONDOWN, x, y, 0);
    Pump();
    win::InjectMouse(target, win::WM_LBUTTONUP, x + dx, y + dy, 0);
    Pump();
}

void WindowedTest::Type(const std::string& text) const
{
    // One message goes out per byte; the cast keeps a byte such as 0xE9 at 233 where a signed char
    // would extend to a huge value.
    for (char c : text) win::PostMessageW(window, win::WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
}

Display* WindowedTest::Screen()
{
    // A failed open leaves null, so the next call tries again.
    if (!xScreen) xScreen = XOpenDisplay(nullptr);
    return xScreen;
}

uint32_t WindowedTest::Pixel(win::HWND of, int x, int y)
{
    if (!Screen()) return 0;
    XImage* image = XGetImage(xScreen, win::XWindowOf(of), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    // The mask drops everything above 24 bits: 0xFFC86432 becomes 0xC86432. A black pixel also
    // gives 0, just like a failed read.
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

}  // namespace tsltest
