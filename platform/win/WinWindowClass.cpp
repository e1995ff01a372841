// The registered window classes.
#include "platform/win/WinWindowClass.h"

#include "platform/win/WinWindowRecords.h"

namespace win {

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == L'\0')
        return 0;
    return AddWindowClass(windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->style);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    return RemoveWindowClass(className) ? TRUE : FALSE;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    return name ? reinterpret_cast<HICON>(const_cast<wchar_t*>(name)) : nullptr;
}

}  // namespace win
