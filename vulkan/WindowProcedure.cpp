// The view window's procedure, run on the window's thread: the swapchain made at creation
// and rebuilt on resize, frames drawn on paint only when the device lock is free at once,
// and mouse and key input turned into gestures and key events.
#include <atomic>
#include <chrono>
#include <ctime>

#include "foundation/Mutex.h"
#include "foundation/PointerGesture.h"
#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/WindowInternals.h"

namespace tgl {

namespace {

// Handles the messages of a view window on its own thread. Creation stores the Window object with
// the handle and registers its swapchain with the device; later messages find the object through
// that stored pointer until closing or destroying clears it. Painting and resizing touch the
// swapchain only under the device lock, because another thread may remove it. Mouse input goes
// through the window's gesture record, while hover and the view's pointerInside follow the pointer
// across the window's edge.
constexpr int32_t kGestureDrag = 2;  // the gesture record's action while dragging

const win::LPCWSTR kSystemCursorIds[Window::kSystemCursors] = {
    win::IDC_ARROW, win::IDC_UPARROW,  win::IDC_CROSS,    win::IDC_IBEAM,  win::IDC_HAND,   win::IDC_WAIT,
    win::IDC_HELP,  win::IDC_SIZENWSE, win::IDC_SIZENESW, win::IDC_SIZEWE, win::IDC_SIZENS,
};

int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr int32_t kPaintRetryMs = 10;

// Only asks for another paint; OnPaint then tries the device lock afresh. The handle is null once
// the window was released, and the retry ends there.
void RetryPaint(tutil::Timer* timer, bool*)
{
    const auto* window = static_cast<const Window*>(timer->context);
    if (window->handle) win::RedrawWindow(window->handle, nullptr, nullptr, win::RDW_INTERNALPAINT);
}

// The paint runs before this returns, so whatever the frame should show must be set before the
// call.
void RedrawNow(win::HWND handle)
{
    win::RedrawWindow(handle, nullptr, nullptr, win::RDW_INTERNALPAINT | win::RDW_UPDATENOW);
}

// Acts only on a change, so repeated messages cost nothing. The entry time, in whole seconds, lets
// FindMainWindow pick the window entered last when the pointer is in none.
void SetPointerInside(TVView* view, int32_t inside)
{
    if (!view || view->pointerInside == inside) return;
    view->pointerInside = inside;
    if (inside) view->entryTime = static_cast<int64_t>(std::time(nullptr));
    view->Widgets();
}

// The cursor position in the window's client coordinates.
void ClientCursor(win::HWND handle, float position[2])
{
    win::POINT point{0, 0};
    win::GetCursorPos(&point);
    win::ScreenToClient(handle, &point);
    position[0] = static_cast<float>(point.x);
    position[1] = static_cast<float>(point.y);
}

void OnCreate(win::HWND handle, const win::CREATESTRUCTW& creation)
{
    auto* window = static_cast<Window*>(creation.lpCreateParams);
    // Stored before the rest, since messages sent later during creation look the object up here.
    win::SetWindowLongPtrW(handle, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(window));
    for (win::HCURSOR& cursor : window->cursors) cursor = nullptr;
    for (int i = 0; i < Window::kSystemCursors; ++i)
        window->cursors[i] = win::LoadCursorW(nullptr, kSystemCursorIds[i]);
    // Comes after the system cursors are loaded, so an override can fill the slots from 11 on
    // without their being cleared again.
    window->InitCursors();
    std::atomic_ref<win::HWND>(window->handle).store(handle);
    TVView* view = window->view;
    if (view) view->OnScaleChanged();
    if (view && view->device) {
        if (!window->swapchain) window->swapchain = new VulkanSwapchain;
        view->device->deviceLock.Lock();
        view->device->AddWindow(*window->swapchain, handle, *window, true, true);
        view->device->deviceLock.Unlock();
    }
    // Set last: Create, polling on another thread, takes it as the sign that the handle, the
    // cursors and the device registration have been dealt with.
    std::atomic_ref<uint8_t>(window->created).store(1);
}

void OnSize(Window& window, win::WPARAM kind)
{
    // A minimised window has an empty client area, which gives no size for a swapchain; the old
    // one is kept.
    if (!window.swapchain || kind == win::SIZE_MINIMIZED || !window.view || !window.view->device) return;
    tutil::Mutex& lock = window.view->device->deviceLock;
    lock.Lock();
    // Tested again because RemoveWindow may have deleted the swapchain while this thread waited
    // for the lock.
    if (window.swapchain) window.swapchain->Rebuild();
    lock.Unlock();
}

void OnPaint(win::HWND handle, Window& window)
{
    // Done before any early return: an area left invalid would make Windows send WM_PAINT over and
    // over.
    win::ValidateRect(handle, nullptr);
    TVView* view = window.view;
    if (view && view->pointerInside == 1 && win::GetCursor() != window.currentCursor)
        win::SetCursor(window.currentCursor);
    if (!window.swapchain || !window.swapchain->HasSurface() || !view || !view->device) return;
    tutil::Mutex& lock = view->device->deviceLock;
    if (!lock.TryLock()) {
        // Paint again a little later: a paint asked for at once would come back before
        // anything else and keep the loop from the input and the gesture timers for as
        // long as the other thread holds the device.
        window.paintRetry.Setup(RetryPaint, &window, kPaintRetryMs, false);
        if (!window.paintRetry.Running()) window.paintRetry.Start();
        return;
    }
    if (window.swapchain) {  // removal may have taken it while the lock was free
        if (window.renderPass == VK_NULL_HANDLE) window.RefreshRenderPass();
        // A view that declines the frame draws nothing, but the timing and the counter below still
        // advance.
        if (view->BeginFrame(window.pipelineTable)) window.swapchain->DrawFrame();
        const int64_t now = NowNanoseconds();
        // This is the time from one paint to the next, not the drawing time. 20 ms gives 50 frames
        // per second, and 5 ms of recording in it a share of 0.25. On the first paint
        // lastFrameTime is 0, so the rate comes out close to zero.
        const float frameMs = static_cast<float>(now - window.lastFrameTime) / 1.0e6f;
        if (frameMs > 0.0f) {
            view->framesPerSecond = 1000.0f / frameMs;
            view->cpuShare = window.cpuFrameTime / frameMs;
        }
        window.lastFrameTime = now;
        ++view->frameCounter;
    }
    lock.Unlock();
}

void OnMouseMove(win::HWND handle, Window& window)
{
    if (win::GetCapture() != handle) win::SetCapture(handle);  // kept to see the pointer leave
    window.moveModifiers = ModifierMask();
    win::POINT screen{0, 0};
    win::GetCursorPos(&screen);
    const win::HWND under = win::WindowFromPoint(screen);
    float position[2];
    ClientCursor(handle, position);
    // Moves from outside arrive only through the capture. Without a drag the capture is given up
    // and the pointer counts as gone; a drag keeps it, so the gesture goes on beyond the window's
    // edge.
    if (under != handle) {
        if (window.hover) {
            window.hover = 0;
            RedrawNow(handle);
        }
        if (window.gesture.action != kGestureDrag) {
            if (win::GetCapture() == handle) {
                win::ReleaseCapture();
                // Releasing the capture sends WM_CAPTURECHANGED, which has already set this to 0,
                // so the call normally finds nothing to change.
                SetPointerInside(window.view, 0);
                RedrawNow(handle);
            }
            return;
        }
    } else if (!window.hover) {
        window.hover = 1;
        RedrawNow(handle);
    }
    tutil::PointerGesture::OnMove(window.gesture, &window, window.moveModifiers, position);
}

void OnButtonDown(win::HWND handle, Window& window, int32_t button)
{
    if (window.focusOnClick) win::SetFocus(handle);
    float position[2];
    ClientCursor(handle, position);
    // Only the left button, number 0, takes the capture here; right is 1 and middle is 2.
    if (button == 0 && win::GetCapture() != handle) win::SetCapture(handle);
    window.pressModifiers = ModifierMask();
    tutil::PointerGesture::OnPress(window.gesture, &window, button, window.pressModifiers, position);
}

void OnButtonUp(win::HWND handle, Window& window, int32_t button)
{
    float position[2];
    ClientCursor(handle, position);
    tutil::PointerGesture::OnRelease(window.gesture, &window, button, ModifierMask(), position);
}

void OnWheel(Window& window, win::WPARAM wParam)
{
    // The wheel is ignored while a press is still being timed by the gesture or a drag is under
    // way.
    if (window.gesture.timer.Running() || window.gesture.action == kGestureDrag) return;
    // The cast to a signed 16-bit value keeps the direction: 240 gives 2, -120 gives -1, and a
    // fine step of 60 gives 0.
    const int32_t notches = static_cast<win::SHORT>(win::HIWORD(wParam)) / win::WHEEL_DELTA;  // toward zero
    tutil::PointerGesture::OnWheel(window.gesture, &window, ModifierMask(), notches);
}

// Picks the messages kept from the default handling. A new case in WindowProcedure needs an entry
// here too, or it is never reached.
bool InTable(win::UINT message)
{
    switch (message) {
    case win::WM_DESTROY:
    case win::WM_MOVE:
    case win::WM_SIZE:
    case win::WM_KILLFOCUS:
    case win::WM_PAINT:
    case win::WM_CLOSE:
    case win::WM_SETCURSOR:
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP:
    case win::WM_MOUSEWHEEL:
    case win::WM_CAPTURECHANGED:
    case win::WM_DPICHANGED:
    case win::WM_DPICHANGED_BEFOREPARENT:
    case win::WM_DPICHANGED_AFTERPARENT: return true;
    default: return false;
    }
}

}  // namespace

win::LRESULT WindowProcedure(win::HWND handle, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // Handled before the lookup, because the object's pointer is stored only by OnCreate.
    if (message == win::WM_CREATE) {
        OnCreate(handle, *reinterpret_cast<const win::CREATESTRUCTW*>(lParam));
        return 0;
    }
    if (!InTable(message)) return win::DefWindowProcW(handle, message, wParam, lParam);
    auto* window = reinterpret_cast<Window*>(win::GetWindowLongPtrW(handle, win::GWLP_USERDATA));
    // Comes before the null test: after Destroy or WM_CLOSE the pointer is already cleared, yet
    // the quit message must still be posted or the thread's message loop would not end.
    if (message == win::WM_DESTROY) {
        if (window) window->Release();
        win::PostQuitMessage(0);
        return 0;
    }
    if (!window) return 0;
    switch (message) {
    case win::WM_SIZE: OnSize(*window, wParam); break;
    case win::WM_KILLFOCUS: window->RequestRedraw(); break;
    case win::WM_PAINT: OnPaint(handle, *window); break;
    case win::WM_CLOSE:
        if (window->created) {
            // Same order as in Destroy: the WM_DESTROY that follows finds no object and only posts
            // the quit message.
            win::SetWindowLongPtrW(handle, win::GWLP_USERDATA, 0);
            window->Release();
            win::DestroyWindow(handle);
        }
        break;
    // Windows does not send this while the mouse is captured. As the first move takes the capture,
    // the arrow is set on entry and does not keep replacing a cursor selected later.
    case win::WM_SETCURSOR:
        window->currentCursorIndex = 0;
        window->currentCursor = window->cursors[0];
        win::SetCursor(window->currentCursor);
        SetPointerInside(window->view, 1);
        break;
    case win::WM_KEYDOWN:
    case win::WM_KEYUP: window->OnKey(MakeKeyEvent(wParam, message == win::WM_KEYDOWN ? 1 : 0), 1); break;
    case win::WM_MOUSEMOVE: OnMouseMove(handle, *window); break;
    case win::WM_LBUTTONDOWN: OnButtonDown(handle, *window, 0); break;
    case win::WM_RBUTTONDOWN: OnButtonDown(handle, *window, 1); break;
    case win::WM_MBUTTONDOWN: OnButtonDown(handle, *window, 2); break;
    case win::WM_LBUTTONUP: OnButtonUp(handle, *window, 0); break;
    case win::WM_RBUTTONUP: OnButtonUp(handle, *window, 1); break;
    case win::WM_MBUTTONUP: OnButtonUp(handle, *window, 2); break;
    case win::WM_MOUSEWHEEL: OnWheel(*window, wParam); break;
    // Losing the capture to another window counts as the pointer leaving.
    case win::WM_CAPTURECHANGED: SetPointerInside(window->view, 0); break;
    default:  // WM_MOVE and the DPI changes
        break;
    }
    return 0;
}

}  // namespace tgl
