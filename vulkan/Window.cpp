// The view window's operations on the UI side: creation through its own thread, release
// and destruction, size, redraw, focus, cursors and the class registration.
#include "vulkan/Window.h"

#include <atomic>
#include <mutex>

#include "foundation/ErrorLog.h"
#include "foundation/Thread.h"
#include "foundation/WideText.h"
#include "platform/win/WinCursor.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/WindowInternals.h"

namespace tgl {

// Runs the owner's side of a window whose messages are handled on a thread of its own. Create
// registers the class, starts that thread and can wait for it by polling flags the two sides
// share. Destroy detaches the object from its handle and leaves the cleanup to Release, which the
// window's thread may also reach first. The shared class can be unregistered only once its windows
// are gone.
const wchar_t* const kWindowClassName = L"TGL_Window";

namespace {

// Waits that the windows' threads or other windows decide end after this long.
constexpr uint32_t kWaitLimitMs = 10000;
constexpr uint32_t kCreationPollMs = 5;
constexpr uint32_t kUnregisterPollMs = 50;

std::mutex classLock;  // guards classRegistered
bool classRegistered = false;

bool RegisterWindowClass()
{
    std::lock_guard<std::mutex> guard(classLock);
    if (classRegistered) return true;
    win::WNDCLASSW windowClass{};
    windowClass.style = win::CS_OWNDC | win::CS_PARENTDC;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hIcon = win::LoadIconW(nullptr, win::IDI_APPLICATION);
    windowClass.hCursor = win::LoadCursorW(nullptr, win::IDC_ARROW);
    // With a null brush Windows erases nothing before a paint, so the last frame stays visible
    // until the next one covers it.
    windowClass.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::NULL_BRUSH));
    windowClass.lpszClassName = kWindowClassName;
    // A failed registration leaves the flag false, and the next Create tries again.
    classRegistered = win::RegisterClassW(&windowClass) != 0;
    return classRegistered;
}

}  // namespace

std::wstring WideText(const std::string& utf8)
{
    // wchar_t holds one UTF-16 unit on Windows, so units are copied one to one and a surrogate
    // pair stays two units.
    const std::u16string units = tutil::Utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

Window::~Window()
{
    Destroy();
    // The window's thread reads this object until its loop has ended.
    for (uint32_t waited = 0; threadRunning.load() && waited < kWaitLimitMs; waited += kCreationPollMs)
        tutil::Sleep(kCreationPollMs);
    if (threadRunning.load()) tutil::LogError("tgl::Window", "the window thread did not end within 10 seconds");
}

bool Window::Create(win::HWND parentWindow, uint8_t topLevelWindow, uint8_t wait)
{
    // True here can also mean that an earlier call's window is still being made.
    if (handle || threadRunning.load()) return true;
    if (!RegisterWindowClass()) return false;
    parent = parentWindow;
    // A window without a parent is top level whatever the caller passed.
    topLevel = parentWindow == nullptr ? 1 : topLevelWindow;
    creationFailed = 0;
    // Set before the thread starts, so that the destructor and a second Create count a thread that
    // has not run yet; a failed start takes it back.
    threadRunning = true;
    if (!tutil::StartThread(RunWindowThread, this, 0)) {
        threadRunning = false;
        return false;
    }
    // Without the wait, true says only that the thread was started.
    if (!wait) return true;
    for (uint32_t waited = 0; waited < kWaitLimitMs; waited += kCreationPollMs) {
        if (std::atomic_ref<uint8_t>(created).load()) return true;
        if (std::atomic_ref<uint8_t>(creationFailed).load()) return false;
        tutil::Sleep(kCreationPollMs);
    }
    // The window may have been finished during the last sleep.
    if (std::atomic_ref<uint8_t>(created).load()) return true;
    tutil::LogError("tgl::Window::Create", "the window was not created within 10 seconds");
    return false;
}

bool Window::Destroy()
{
    // A copy is kept because Release sets the member to null before the window itself is
    // destroyed.
    const win::HWND window = std::atomic_ref<win::HWND>(handle).load();
    if (!created || !window) return false;
    // Cleared before anything is released, so that a message dispatched from here on finds no
    // object to work with.
    win::SetWindowLongPtrW(window, win::GWLP_USERDATA, 0);
    Release();
    win::DestroyWindow(window);
    return true;
}

void Window::Release()
{
    // Both the owner (Destroy) and the window's thread (its destroy message, when the parent
    // window goes first) release it: only the first one does the work.
    if (!std::atomic_ref<uint8_t>(created).exchange(0)) return;
    paintRetry.Stop();
    for (win::HCURSOR& cursor : cursors) {
        if (cursor) win::DestroyCursor(cursor);
        cursor = nullptr;
    }
    currentCursor = nullptr;
    // Takes the device lock itself, then destroys and deletes the swapchain.
    if (view && view->device) view->device->RemoveWindow(*this);
    if (view) view->DestroyDescriptorPool();
    std::atomic_ref<win::HWND>(handle).store(nullptr);
    parent = nullptr;
}

void Window::SetSize(int32_t width, int32_t height)
{
    // The position is applied along with the size: a child window goes to its parent's client
    // origin.
    if (handle) win::SetWindowPos(handle, nullptr, 0, 0, width, height, win::SWP_NOZORDER | win::SWP_NOREDRAW);
}

void Window::Redraw(uint8_t now)
{
    if (!handle) return;
    // An internal paint brings WM_PAINT even when no part of the window is invalid.
    win::RedrawWindow(handle, nullptr, nullptr, win::RDW_INTERNALPAINT | (now ? win::RDW_UPDATENOW : 0));
}

bool Window::Focus() { return focusOnClick && win::SetFocus(handle) != nullptr; }

bool Window::HasFocus() const { return handle && win::GetFocus() == handle; }

void Window::LoadCursorFile(int32_t index, const char* path)
{
    // Slots 0 to 10 belong to the system cursors, so only 11 to 19 are accepted.
    if (index < kSystemCursors || index >= kCursorSlots || !path) return;
    cursors[index] = win::LoadCursorFromFileW(WideText(path).c_str());
    if (!cursors[index])
        tutil::LogError("tgl::Window::LoadCursorFile",
                        (std::string(path) + ": " + win::LastCursorFileProblem()).c_str());
}

bool Window::SelectCursor(int32_t index, uint8_t force)
{
    // Forcing applies the slot again, which matters when its cursor was loaded after the index was
    // selected.
    if (!force && index == currentCursorIndex) return false;
    if (index < 0 || index >= kCursorSlots) return false;
    currentCursorIndex = index;
    currentCursor = cursors[index];
    win::SetCursor(currentCursor);
    return true;
}

bool Window::UnregisterWindowClass(uint8_t wait)
{
    std::lock_guard<std::mutex> guard(classLock);
    if (!classRegistered) return true;
    // Windows refuses to unregister a class while a window of it exists, hence the repeated tries.
    // The class lock stays held meanwhile, so a Create on another thread waits before it can
    // register the class.
    for (uint32_t waited = 0;; waited += kUnregisterPollMs) {
        if (win::UnregisterClassW(kWindowClassName, nullptr)) {
            classRegistered = false;
            return true;
        }
        if (!wait) return false;
        if (waited >= kWaitLimitMs) {
            tutil::LogError("tgl::Window::UnregisterWindowClass", "a window of the class stayed for 10 seconds");
            return false;
        }
        tutil::Sleep(kUnregisterPollMs);
    }
}

void Window::KeepGesture(const tegl::MouseEvent& record)
{
    if (view) view->mouse = record;
}

}  // namespace tgl
