// The registered window classes.
#include "platform/win/WinWindowClass.h"

#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// Successful registrations and removals reset it to ERROR_SUCCESS, so a failure has to be read on
// the same thread before its next class call.
thread_local DWORD gLastError = ERROR_SUCCESS;

ATOM Register(WNDPROC proc, LPCWSTR name, UINT style, HBRUSH background)
{
    // The IS_INTRESOURCE test must come before name[0] is read: a value below 65536, such as
    // 32512, is a number in a pointer's place and cannot be dereferenced.
    if (!proc || !name || IS_INTRESOURCE(name) || name[0] == L'\0') {
        gLastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    const ATOM atom = AddWindowClass(name, proc, style, background);
    gLastError = atom ? ERROR_SUCCESS : ERROR_CLASS_ALREADY_EXISTS;
    return atom;
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    // Null arguments take Register's invalid-parameter path, which sets the last error and answers
    // 0.
    if (!windowClass) return Register(nullptr, nullptr, 0, nullptr);
    return Register(windowClass->lpfnWndProc, windowClass->lpszClassName, windowClass->style,
                    windowClass->hbrBackground);
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    // The size must match exactly and is checked before the other fields are read, so a record
    // with cbSize left at 0 is refused.
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXW)) return Register(nullptr, nullptr, 0, nullptr);
    return Register(windowClass->lpfnWndProc, windowClass->lpszClassName, windowClass->style,
                    windowClass->hbrBackground);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    // Classes are removed by name only: an atom passed as an integer is refused here.
    if (!className || IS_INTRESOURCE(className)) {
        gLastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    const ClassRemoval removal = RemoveWindowClass(className);
    gLastError = removal == ClassRemoval::removed   ? ERROR_SUCCESS
                 : removal == ClassRemoval::unknown ? ERROR_CLASS_DOES_NOT_EXIST
                                                    : ERROR_CLASS_HAS_WINDOWS;
    return removal == ClassRemoval::removed ? TRUE : FALSE;
}

DWORD GetLastError() { return gLastError; }

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    return name ? reinterpret_cast<HICON>(const_cast<wchar_t*>(name)) : nullptr;
}

}  // namespace win
