// Cursors of the stand-in. System cursors are shared handles over X font cursors; a cursor
// file (.cur) is read and gets a handle of its own, shown on a display as an X cursor of its
// first image in black and white. SetCursor shows the cursor on the window under the pointer.
#pragma once

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindowClass.h"

namespace win {

inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline const LPCWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDC_UPARROW = MAKEINTRESOURCEW(32516);
inline const LPCWSTR IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline const LPCWSTR IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline const LPCWSTR IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline const LPCWSTR IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline const LPCWSTR IDC_HAND = MAKEINTRESOURCEW(32649);
inline const LPCWSTR IDC_HELP = MAKEINTRESOURCEW(32651);

// System cursors only (instance null, one of the IDC_ ids); null otherwise.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Null for a file that cannot be read or is no cursor file the stand-in reads (see
// WinCursorFile.h); LastCursorFileProblem then tells why.
HCURSOR LoadCursorFromFileW(LPCWSTR fileName);
// Why this thread's last LoadCursorFromFileW gave no cursor; empty after a success.
const char* LastCursorFileProblem();
// The previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// A shared system cursor stays; FALSE for a handle that is no cursor.
BOOL DestroyCursor(HCURSOR cursor);

}  // namespace win
