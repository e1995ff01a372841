// The overlay's window thread: the shared class registration, the window's making, its
// message loop and its window procedure.
#include <mutex>

#include "LIB_ArchiCad/editor/OverlayDrawParts.h"
#include "foundation/ErrorLog.h"
#include "foundation/Thread.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinRawInput.h"
#include "platform/win/WinSound.h"
#include "platform/win/WinWindow.h"

namespace tui {

namespace {

std::mutex gRegistrationLock;  // guards gRegistrationCount and the class's (un)registration
int32_t gRegistrationCount = 0;

// Unregistering is retried while a window of the class is still on its way out; a bounded
// number of times, so that a window that never goes cannot hold the caller.
constexpr int kUnregisterAttempts = 20;
constexpr uint32_t kUnregisterPauseMilliseconds = 50;

OverlayDraw* OverlayOf(win::HWND window)
{
    return reinterpret_cast<OverlayDraw*>(win::GetWindowLongPtrW(window, win::GWLP_USERDATA));
}

void RegisterRawInput(win::HWND window)
{
    const win::RAWINPUTDEVICE devices[2] = {
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_KEYBOARD, win::RIDEV_INPUTSINK, window},
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_MOUSE, win::RIDEV_INPUTSINK, window},
    };
    win::RegisterRawInputDevices(devices, 2, sizeof(win::RAWINPUTDEVICE));
}

}  // namespace

int32_t OverlayDraw::RegistrationCount()
{
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    return gRegistrationCount;
}

// Counts the overlay in once, however often it is opened: a count per open would keep the
// class registered after the last overlay has gone.
void OverlayDraw::WindowThread::CountIn(OverlayDraw& overlay)
{
    bool& owns = overlay.ownsClassRegistration;
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    if (owns) return;
    bool registered = gRegistrationCount > 0;
    if (!registered) {
        win::WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH));
        windowClass.lpszClassName = kClassName;
        registered = win::RegisterClassExW(&windowClass) != 0 || win::GetLastError() == win::ERROR_CLASS_ALREADY_EXISTS;
    }
    if (!registered) return;
    owns = true;
    ++gRegistrationCount;
}

void OverlayDraw::WindowThread::ReleaseClassRegistration(OverlayDraw& overlay)
{
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    if (!overlay.ownsClassRegistration) return;
    overlay.ownsClassRegistration = false;
    if (--gRegistrationCount > 0) return;
    for (int attempt = 0; attempt < kUnregisterAttempts; ++attempt) {
        if (win::UnregisterClassW(kClassName, nullptr)) return;
        tutil::Sleep(kUnregisterPauseMilliseconds);
    }
    tutil::LogError("overlay window", "its window class is still in use and stays registered");
}

void OverlayDraw::WindowThread::Run(void* argument)
{
    OverlayDraw& overlay = *static_cast<OverlayDraw*>(argument);
    CountIn(overlay);
    const win::DWORD exStyle = overlay.isInputTransparent ? win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW |
                                                                win::WS_EX_TRANSPARENT | win::WS_EX_TOPMOST
                                                          : win::WS_EX_TOPMOST;
    const WindowRect rect = overlay.windowRect;
    const win::HWND window = win::CreateWindowExW(exStyle, kClassName, L"", win::WS_POPUP, rect.x, rect.y, rect.width,
                                                  rect.height, nullptr, nullptr, nullptr, &overlay);
    if (!window) {
        win::Beep(300, 300);
        overlay.threadRunning = false;  // last touch: the owner may go from here on
        return;
    }
    overlay.window = window;
    win::ShowWindow(window, win::SW_SHOWNA);
    win::SetLayeredWindowAttributes(window, 0, static_cast<uint8_t>(static_cast<int>(overlay.opacity * 255.0)),
                                    win::LWA_COLORKEY | win::LWA_ALPHA);
    win::UpdateWindow(window);
    overlay.isOpen = true;
    win::MSG message{};
    while (win::GetMessageW(&message, nullptr, 0, 0) > 0) {
        win::TranslateMessage(&message);
        win::DispatchMessageW(&message);
    }
    // The timers belong to this thread's queue, which ends with it.
    overlay.holdTimer.Stop();
    overlay.clickTimer.Stop();
    overlay.dragTimer.Stop();
    overlay.isHeld = false;
    overlay.isDragging = false;
    overlay.threadRunning = false;  // last touch: the owner may go from here on
}

win::LRESULT OverlayDraw::WindowThread::Procedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                                                  win::LPARAM lParam)
{
    if (message == win::WM_CREATE) {
        const auto* creation = reinterpret_cast<const win::CREATESTRUCTW*>(lParam);
        auto* overlay = static_cast<OverlayDraw*>(creation->lpCreateParams);
        if (!overlay) return 0;  // a window of the class that no overlay made draws nothing
        win::SetWindowLongPtrW(window, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(overlay));
        if (overlay->gestureCallback && overlay->isInputTransparent) RegisterRawInput(window);
        return 0;
    }
    // WM_CLOSE has let go of the overlay by the time the window is destroyed.
    if (message == win::WM_DESTROY) {
        win::PostQuitMessage(0);
        return 0;
    }
    OverlayDraw* overlay = OverlayOf(window);
    if (!overlay) return win::DefWindowProcW(window, message, wParam, lParam);
    using Event = PointerGestures::Event;
    switch (message) {
    case win::WM_MOVE:
    case win::WM_SIZE: return 0;
    case win::WM_PAINT: Painter::Paint(*overlay, window); return 0;
    case win::WM_CLOSE:
        overlay->isOpen = false;
        win::SetWindowLongPtrW(window, win::GWLP_USERDATA, 0);
        // The pointer capture of a press is given back here: a closed overlay keeps no input.
        if (win::GetCapture() == window) win::ReleaseCapture();
        win::DestroyWindow(window);
        overlay->window = nullptr;
        return 0;
    case win::WM_INPUT: {
        if (!overlay->isInputTransparent) break;
        win::RAWINPUT record{};
        win::UINT size = sizeof(record);
        const auto input = reinterpret_cast<win::HRAWINPUT>(lParam);
        const win::UINT read = win::GetRawInputData(input, win::RID_INPUT, &record, &size, sizeof(win::RAWINPUTHEADER));
        if (read == static_cast<win::UINT>(-1) || read == 0 || record.header.dwSize == 0) return 0;
        if (record.header.dwType == win::RIM_TYPEMOUSE) {
            const win::USHORT flags = record.data.mouse.usButtonFlags;
            // Only exactly one left-button flag is a press or a release; anything else moves.
            const Event event = flags == win::RI_MOUSE_LEFT_BUTTON_DOWN ? Event::leftPress
                                : flags == win::RI_MOUSE_LEFT_BUTTON_UP ? Event::leftRelease
                                                                        : Event::move;
            PointerGestures::Step(*overlay, window, event);
            Painter::Paint(*overlay, window);
        } else if (record.header.dwType == win::RIM_TYPEKEYBOARD) {
            PointerGestures::Key(*overlay, (record.data.keyboard.Flags & win::RI_KEY_BREAK) != 0,
                                 record.data.keyboard.VKey);
        }
        return 0;
    }
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONUP: {
        if (overlay->isInputTransparent) return 0;
        const Event event = message == win::WM_MOUSEMOVE     ? Event::move
                            : message == win::WM_LBUTTONDOWN ? Event::leftPress
                            : message == win::WM_LBUTTONUP   ? Event::leftRelease
                                                             : Event::otherButton;
        PointerGestures::Step(*overlay, window, event);
        return 0;
    }
    default: break;
    }
    return win::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tui
