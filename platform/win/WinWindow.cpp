// Hidden windows and their surfaces: X11 where a display is open, off-screen otherwise.
#include "platform/win/WinWindow.h"

#include <X11/Xlib.h>

#define VK_NO_PROTOTYPES
#define VK_USE_PLATFORM_XLIB_KHR
#include <vulkan/vulkan.h>

namespace win {

namespace {

struct WindowRecord {
    ::Window xWindow = 0;  // 0 for an off-screen window
};

// The process's display connection, opened once; null when no display is open.
Display* SharedDisplay()
{
    static Display* display = [] {
        XInitThreads();  // view windows use the connection from their own threads
        return XOpenDisplay(nullptr);
    }();
    return display;
}

}  // namespace

const char* SurfaceExtensionName() { return SharedDisplay() ? VK_KHR_XLIB_SURFACE_EXTENSION_NAME : nullptr; }

HWND CreateHiddenWindow(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto* record = new WindowRecord;
    if (Display* display = SharedDisplay()) {
        record->xWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
        XFlush(display);
        if (!record->xWindow) {
            delete record;
            return nullptr;
        }
    }
    return reinterpret_cast<HWND>(record);
}

BOOL DestroyWindow(HWND window)
{
    auto* record = reinterpret_cast<WindowRecord*>(window);
    if (!record) return FALSE;
    if (record->xWindow) {
        Display* display = SharedDisplay();
        XDestroyWindow(display, record->xWindow);
        XFlush(display);
    }
    delete record;
    return TRUE;
}

UINT GetDpiForWindow(HWND) { return 96; }

int32_t CreateWindowSurface(HWND window, VkInstance instance, GetInstanceProcAddress getProc, VkSurfaceKHR* surface)
{
    *surface = VK_NULL_HANDLE;
    auto* record = reinterpret_cast<WindowRecord*>(window);
    if (!record || !instance || !getProc) return VK_ERROR_INITIALIZATION_FAILED;
    if (record->xWindow) {
        auto create = reinterpret_cast<PFN_vkCreateXlibSurfaceKHR>(getProc(instance, "vkCreateXlibSurfaceKHR"));
        if (!create) return VK_ERROR_EXTENSION_NOT_PRESENT;
        VkXlibSurfaceCreateInfoKHR info{};
        info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        info.dpy = SharedDisplay();
        info.window = record->xWindow;
        return create(instance, &info, nullptr, surface);
    }
    return VK_SUCCESS;
}

}  // namespace win
