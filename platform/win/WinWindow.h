// Windows of the stand-in. Where an X display is open a window is a real X window and its
// X events become messages of the thread that created it; where none is, it is an
// off-screen record whose messages work the same and whose frames stay on the device. The
// choice is made at the first call and holds for the process. Windows have no frame: a
// window's client area is the whole window.
#pragma once

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindowClass.h"
#include "platform/win/WinWindowMessages.h"

typedef struct VkInstance_T* VkInstance;
typedef struct VkSurfaceKHR_T* VkSurfaceKHR;

namespace win {

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_POPUPWINDOW = 0x80880000;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;  // owners are not kept here: accepted and ignored
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);

constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// The instance extension that surfaces of this platform's windows need, beside
// "VK_KHR_surface"; null for off-screen windows.
const char* SurfaceExtensionName();

// WM_CREATE is sent before it returns, with `param` in the creation record; the window
// is hidden unless the style has WS_VISIBLE. Null for an unknown class, a WS_CHILD without
// a live parent, a stale parent, or a procedure that answers WM_CREATE with -1.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// On the window's own thread WM_DESTROY is sent and the window and its children go; from
// another thread the destruction is handed to the window's thread and TRUE returned.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the window's thread; FALSE for a stale window.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure and answers its result: at once on the window's own thread,
// else on that thread, waiting until it has run there. 0 when the window is stale, or goes
// (or its thread ends) before the message is handled.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The thread that created the window; 0 for a stale window. The process id is the stand-in's.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

// GWLP_USERDATA, GWL_STYLE and GWL_EXSTYLE; the extended style is read only.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);  // the previous value

// The first top-level window of the class (null: any) whose title equals the narrow text
// (null: any title); a narrow text matches a title of the same characters below 128 only.
HWND FindWindowA(const char* className, const char* windowName);

// A new size is reported with WM_SIZE, a new position with WM_MOVE; HWND_TOPMOST raises the
// window and gives it WS_EX_TOPMOST for good.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Showing maps the window (the first show reports its size); SW_MINIMIZE unmaps it and
// reports SIZE_MINIMIZED, a later show SIZE_RESTORED. The previous visibility.
BOOL ShowWindow(HWND window, int command);
BOOL GetClientRect(HWND window, RECT* rect);

// A window that is never shown and has no procedure; null when it cannot be made.
HWND CreateHiddenWindow(int width, int height);

// Dots per inch of the window's display: for an X window its screen's width in pixels over
// its width in inches, rounded; for an off-screen window what SetOffscreenDpiForTest gave
// it. 96 for a window without either.
UINT GetDpiForWindow(HWND window);

using GetInstanceProcAddress = void (*(*)(VkInstance instance, const char* name))();
// The window's surface, created through the instance's own entry point (the loader is bound
// at run time). Returns the VkResult; a missing entry point gives VK_ERROR_EXTENSION_NOT_PRESENT.
// An off-screen window succeeds with a null surface.
int32_t CreateWindowSurface(HWND window, VkInstance instance, GetInstanceProcAddress getProc, VkSurfaceKHR* surface);

// Test aids: the X window behind a window (0 off-screen), and whether the process's windows
// are X windows.
unsigned long XWindowOf(HWND window);
bool WindowsOnDisplay();
// Test aid: the dots per inch an off-screen window reports (0 back to the default); FALSE,
// changing nothing, for a stale window or an X window, whose display decides.
BOOL SetOffscreenDpiForTest(HWND window, UINT dpi);

}  // namespace win
