// Basic Win32 types of the stand-in layer, declared by us for Linux builds.
// Only what the add-on's own code names; a Windows build uses <windows.h> instead.
#pragma once

#include <cstdint>

namespace win {

using BOOL = int;
using UINT = unsigned int;
using DWORD = uint32_t;
using LONG = int32_t;
using HRESULT = int32_t;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using HANDLE = void*;
using SHORT = int16_t;
using WORD = uint16_t;
using ATOM = uint16_t;
using LONG_PTR = intptr_t;
using LRESULT = intptr_t;
using LPCWSTR = const wchar_t*;

struct HWND__;
using HWND = HWND__*;  // windows are opaque to the stand-in; any distinct pointer will do
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr UINT MAX_PATH = 260;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT HRESULT_ERROR_CANCELLED = static_cast<HRESULT>(0x800704C7u);  // HRESULT_FROM_WIN32(ERROR_CANCELLED)

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

}  // namespace win
