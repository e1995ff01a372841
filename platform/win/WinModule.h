// The module's own file and the shell's known folders, as the stand-in finds them.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

struct HINSTANCE__;
using HMODULE = HINSTANCE__*;

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

// Finds the module (shared library or program) holding `address`.
BOOL GetModuleHandleExA(DWORD flags, const void* address, HMODULE* module);
// Copies the module's path (program form, see WinFiles.h) with a NUL; a longer path is
// truncated to size - 1 units. Returns the units copied, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

constexpr int CSIDL_PERSONAL = 0x0005;  // Documents: $TSL_DOCUMENTS_FOLDER, else $HOME/Documents
constexpr int CSIDL_FONTS = 0x0014;     // "C:\Windows\Fonts", see WinFontsFolder.h
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
// Fills `path` (MAX_PATH units) with the folder; E_FAIL when unknown or too long.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);

}  // namespace win
