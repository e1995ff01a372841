// The device made before any view exists, through a hidden window of a class of its own.
#include "platform/win/WinCursor.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowClass.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanSwapchain.h"

namespace tgl {

namespace {

// Registers a throwaway window class, opens a popup that is never made visible and hands it with a
// local swapchain to PrepareWindowDevice. The swapchain, window and class are then taken down in
// reverse order, whether or not preparing worked. The result is true only when preparing and both
// window clean-up calls succeeded.
constexpr const wchar_t* kTemporaryClassName = L"tgl_Window_VulkanTemp";
constexpr int kTemporaryWindowSize = 100;

}  // namespace

bool TVulkan::InitDeviceWithTemporaryWindow()
{
    win::WNDCLASSW windowClass{};
    windowClass.style = win::CS_OWNDC | win::CS_PARENTDC;
    windowClass.lpfnWndProc = win::DefWindowProcW;
    windowClass.hIcon = win::LoadIconW(nullptr, win::IDI_APPLICATION);
    windowClass.hCursor = win::LoadCursorW(nullptr, win::IDC_ARROW);
    windowClass.hbrBackground = static_cast<win::HBRUSH>(win::GetStockObject(win::NULL_BRUSH));
    windowClass.lpszClassName = kTemporaryClassName;
    if (!win::RegisterClassW(&windowClass)) return false;
    win::HWND window =
        win::CreateWindowExW(0, kTemporaryClassName, L"", win::WS_POPUPWINDOW, 0, 0, kTemporaryWindowSize,
                             kTemporaryWindowSize, nullptr, nullptr, nullptr, nullptr);
    if (!window) {
        win::UnregisterClassW(kTemporaryClassName, nullptr);
        return false;
    }
    deviceLock.Lock();
    VulkanSwapchain swapchain;
    const bool prepared = PrepareWindowDevice(window, swapchain);
    // Done while the window still exists, because Vulkan's presentation objects depend on the
    // native window.
    swapchain.Destroy();
    deviceLock.Unlock();
    // The window has to go first: Windows refuses to unregister a class that still has windows.
    const bool destroyed = win::DestroyWindow(window) != 0;
    const bool unregistered = win::UnregisterClassW(kTemporaryClassName, nullptr) != 0;
    return prepared && destroyed && unregistered;
}

}  // namespace tgl
