// Window classes of the stand-in: a name with its procedure and style. A class cannot be
// unregistered while a window of it exists, as in Win32.
#pragma once

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindowMessages.h"

namespace win {

constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_PARENTDC = 0x0080;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a stock brush paints the background of the windows' rasters
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

// 0 when the name is missing, the procedure is null or a class of that name exists; the
// last error then says which (ERROR_CLASS_ALREADY_EXISTS or ERROR_INVALID_PARAMETER).
ATOM RegisterClassW(const WNDCLASSW* windowClass);
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);

// The calling thread's last error, as far as the window classes set it.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
DWORD GetLastError();
// FALSE when no such class is registered or a window of it still exists (the last error says which).
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Integer resources (system icons, cursors) in the place of a name.
inline LPCWSTR MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<LPCWSTR>(id); }
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
inline const LPCWSTR IDI_APPLICATION = MAKEINTRESOURCEW(32512);
// Icons are not drawn here: any handle stands for them. A class's background brush comes
// from GetStockObject (WinGdi.h).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

}  // namespace win
