// The device's registered windows and their views.
#include <algorithm>

#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace tgl {

namespace {

// Keeps the device's parallel lists of windows and views. Adding a window prepares its surface and
// swapchain, and removing it destroys them and reports when a list has become empty. AddWindow is
// called with the device lock held, while RemoveWindow takes it itself.
template <typename T>
void EraseFirst(std::vector<T*>& list, T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

}  // namespace

bool TVulkan::AddWindow(VulkanSwapchain& swapchain, win::HWND handle, Window& window, bool depth, bool stencil)
{
    if (!PrepareWindowDevice(handle, swapchain)) return false;
    if (!swapchain.CheckSurface(device, depth, stencil)) {
        swapchain.Destroy();
        return false;
    }
    // Registered only after the surface was accepted, so a refused window leaves no entry behind.
    views.push_back(window.view);
    windows.push_back(&window);
    swapchain.depthAttachment = depth;
    swapchain.stencil = stencil;
    swapchain.window = &window;
    window.SetFormats(device.surfaceFormat, depth ? device.FindDepthFormat(stencil) : VK_FORMAT_UNDEFINED);
    swapchain.Rebuild();
    return true;
}

bool TVulkan::RemoveWindow(Window& window)
{
    if (!window.swapchain) return true;
    deviceLock.Lock();
    // Noted before the erasing, so that removing a window that was never registered from empty
    // lists does not count as the last removal.
    const bool hadWindows = !windows.empty(), hadViews = !views.empty();
    window.swapchain->Destroy();
    delete window.swapchain;
    window.swapchain = nullptr;
    EraseFirst(views, window.view);
    EraseFirst(windows, &window);
    // Called once, by the removal that empties the list.
    const bool lastWindow = hadWindows && windows.empty();
    const bool lastView = hadViews && views.empty();
    deviceLock.Unlock();
    // Called after the unlock, so this work does not run under the lock taken above.
    if (lastWindow) OnLastWindowRemoved();
    if (lastView) OnLastViewRemoved();
    return true;
}

Window* TVulkan::FindMainWindow(bool orLatest) const
{
    for (Window* window : windows)
        if (window->view && window->view->pointerInside == 1) return window;
    if (!orLatest) return nullptr;
    Window* latest = nullptr;
    // On equal entry times, which whole seconds make possible, the window registered first wins.
    for (Window* window : windows)
        if (window->view && (!latest || window->view->entryTime > latest->view->entryTime)) latest = window;
    return latest;
}

void TVulkan::RedrawWindows()
{
    for (Window* window : windows) window->Redraw(0);
}

}  // namespace tgl
