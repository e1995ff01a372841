// The view window's thread: it makes the window (a child filling its parent's client area,
// or a top-level window), shows it and runs the loop that carries the window's messages.
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinSound.h"
#include "platform/win/WinWindow.h"
#include "vulkan/WindowInternals.h"

#include <atomic>

namespace tgl {

void RunWindowThread(void* argument)
{
    auto* window = static_cast<Window*>(argument);
    const std::wstring title = WideText(window->title);
    win::HWND made = nullptr;
    if (window->topLevel) {
        made = win::CreateWindowExW(0, kWindowClassName, title.c_str(), win::WS_OVERLAPPEDWINDOW, 100, 100, 800, 800,
                                    window->parent, nullptr, nullptr, window);
    } else {
        win::RECT client{0, 0, 0, 0};
        win::GetClientRect(window->parent, &client);
        made = win::CreateWindowExW(0, kWindowClassName, title.c_str(), win::WS_CHILD, 0, 0, client.right - client.left,
                                    client.bottom - client.top, window->parent, nullptr, nullptr, window);
    }
    if (!made) {
        win::Beep(720, 300);
        std::atomic_ref<uint8_t>(window->creationFailed).store(1);  // a caller waiting for the window stops waiting
        window->threadRunning = false;
        return;
    }
    win::SetWindowPos(made, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOACTIVATE);
    win::ShowWindow(made, win::SW_SHOWNA);
    win::MSG msg;
    while (win::GetMessageW(&msg, nullptr, 0, 0) > 0 && std::atomic_ref<win::HWND>(window->handle).load()) {
        win::TranslateMessage(&msg);
        win::DispatchMessageW(&msg);
    }
    window->threadRunning = false;  // the last touch of the window object
}

}  // namespace tgl
