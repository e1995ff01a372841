// Internal to the view window: its class, thread, procedure and input translation, shared
// by the window's source files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/WinWindowMessages.h"
#include "vulkan/Window.h"

namespace tgl {

extern const wchar_t* const kWindowClassName;  // "TGL_Window"

// The window thread: makes the window, shows it and runs its message loop.
void RunWindowThread(void* window);
win::LRESULT WindowProcedure(win::HWND handle, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// Shift 1, Alt 2, Control 4, from the key state.
int32_t ModifierMask();
KeyEvent MakeKeyEvent(win::WPARAM virtualKey, int32_t pressed);

// The text as the window calls take it (UTF-16 units).
std::wstring WideText(const std::string& utf8);

}  // namespace tgl
