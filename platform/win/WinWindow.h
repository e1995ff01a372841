// Windows of the stand-in as far as the Vulkan device needs them: hidden windows and
// their Vulkan surfaces. Where an X display is open a window is a real unmapped X window
// with an Xlib surface; where none is, it is an off-screen stand-in without a surface,
// whose frames stay on the device. The choice is made at the first call and holds for
// the process.
#pragma once

#include "platform/win/WinTypes.h"

typedef struct VkInstance_T* VkInstance;
typedef struct VkSurfaceKHR_T* VkSurfaceKHR;

namespace win {

// The instance extension that surfaces of this platform's windows need, beside
// "VK_KHR_surface"; null for off-screen windows.
const char* SurfaceExtensionName();

// A window that is never shown; null when it cannot be made.
HWND CreateHiddenWindow(int width, int height);
BOOL DestroyWindow(HWND window);

// Dots per inch of the window's display; 96 for a window without one.
UINT GetDpiForWindow(HWND window);

using GetInstanceProcAddress = void (*(*)(VkInstance instance, const char* name))();
// The window's surface, created through the instance's own entry point (the loader is bound
// at run time). Returns the VkResult; a missing entry point gives VK_ERROR_EXTENSION_NOT_PRESENT.
// An off-screen window succeeds with a null surface.
int32_t CreateWindowSurface(HWND window, VkInstance instance, GetInstanceProcAddress getProc, VkSurfaceKHR* surface);

}  // namespace win
