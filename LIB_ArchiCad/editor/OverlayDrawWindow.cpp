// The overlay's life on the caller's side: construction with its font and timers, opening
// and closing the window, and the settings that reach the open window.
#include "LIB_ArchiCad/editor/OverlayDraw.h"
#include "LIB_ArchiCad/editor/OverlayDrawParts.h"
#include "foundation/Thread.h"
#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"

namespace tui {

namespace {

// Polling step of the waits for the window thread.
constexpr uint32_t kPollMilliseconds = 5;

}  // namespace

OverlayDraw::OverlayDraw(bool inputTransparent) : isInputTransparent(inputTransparent)
{
    font = win::CreateFontW(16, 0, 0, 0, win::FW_BOLD, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEVICE_PRECIS,
                            win::CLIP_DEFAULT_PRECIS, win::ANTIALIASED_QUALITY, win::VARIABLE_PITCH, L"Arial");
    holdTimer.Setup(PointerGestures::HoldTimerFired, this, kHoldMilliseconds, false);
    clickTimer.Setup(PointerGestures::ClickTimerFired, this, kClickMilliseconds, false);
    dragTimer.Setup(PointerGestures::DragTimerFired, this, kDragMilliseconds, false);
}

OverlayDraw::~OverlayDraw()
{
    // A thread still making its window is let finish first, so that Close finds the window.
    while (threadRunning.load() && !isOpen.load()) tutil::Sleep(kPollMilliseconds);
    Close();
    while (threadRunning.load()) tutil::Sleep(kPollMilliseconds);
    WindowThread::ReleaseClassRegistration(*this);
    win::DeleteObject(font);
    holdTimer.Stop();
    clickTimer.Stop();
    dragTimer.Stop();
}

bool OverlayDraw::Open(int32_t threadStartTimeOut, int32_t openWait)
{
    // A thread of an earlier open may still be making its window, or be on its way out after
    // a close; two threads would share the gesture state.
    while (threadRunning.load() && !isOpen.load()) tutil::Sleep(kPollMilliseconds);
    if (isOpen.load()) return true;
    threadRunning = true;
    if (!tutil::StartThread(WindowThread::Run, this, threadStartTimeOut)) {
        threadRunning = false;
        return false;
    }
    if (openWait == 0) return true;
    uint32_t waited = 0;
    // An unlimited wait also ends when the thread ends without a window, which would
    // otherwise never come.
    while (!isOpen.load() && threadRunning.load() && (openWait < 0 || waited < static_cast<uint32_t>(openWait))) {
        tutil::Sleep(kPollMilliseconds);
        waited += kPollMilliseconds;
    }
    return true;
}

void OverlayDraw::Close()
{
    if (!isOpen.load()) return;
    win::SendMessageW(window.load(), win::WM_CLOSE, 0, 0);
}

void OverlayDraw::SetOpacity(float newOpacity)
{
    opacity = newOpacity;
    if (!isOpen.load()) return;
    const win::HWND handle = window.load();
    win::SetLayeredWindowAttributes(handle, 0, static_cast<uint8_t>(static_cast<int>(opacity * 255.0)),
                                    win::LWA_COLORKEY | win::LWA_ALPHA);
    win::UpdateWindow(handle);
}

void OverlayDraw::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, bool apply)
{
    if (x == windowRect.x && y == windowRect.y && width == windowRect.width && height == windowRect.height) return;
    windowRect = WindowRect{x, y, width, height};
    if (apply && isOpen.load())
        win::SetWindowPos(window.load(), nullptr, x, y, width, height,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_NOOWNERZORDER);
}

void OverlayDraw::Invalidate()
{
    if (!isOpen.load()) return;
    const win::RECT client{0, 0, windowRect.width, windowRect.height};
    win::InvalidateRect(window.load(), &client, win::TRUE);
}

void OverlayDraw::Report(int32_t gesture, int32_t key)
{
    if (gestureCallback) gestureCallback(this, gesture, key, pressPoint, cursorPoint);
}

}  // namespace tui
