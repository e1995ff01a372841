// The scripted user's clicks and keys on a dialog's window: they go through the window
// layer's input, so whatever listens to the process's windows hears them as a person's.
#include "platform/dg/DGScriptedWindowInput.h"

#include <cctype>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/win/WinDesktop.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinWindowMessages.h"

namespace dg::detail {

namespace {

win::UINT VirtualKey(const UserAction& action)
{
    switch (action.value) {
    case DG::Key::Back: return win::VK_BACK;
    case DG::Key::Escape: return win::VK_ESCAPE;
    case DG::Key::Left: return win::VK_LEFT;
    case DG::Key::Right: return win::VK_RIGHT;
    case DG::Key::Up: return win::VK_UP;
    case DG::Key::Down: return win::VK_DOWN;
    case DG::Key::Delete: return win::VK_DELETE;
    default: break;
    }
    // Letters and digits are their own upper-case codes, as on the keyboard; space too.
    return action.text.empty() ? 0 : static_cast<win::UINT>(std::toupper(static_cast<unsigned char>(action.text[0])));
}

bool Click(win::HWND window, int x, int y)
{
    win::SetForegroundWindow(window);
    for (const win::UINT message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
        if (!win::InjectMouse(window, message, x, y, 0)) return false;
    return true;
}

bool PressAndRelease(win::HWND window, const UserAction& action)
{
    const win::UINT key = VirtualKey(action);
    if (key == 0) return false;
    std::vector<win::UINT> held;
    if (action.dx & DG::Key::Ctrl) held.push_back(win::VK_CONTROL);
    if (action.dx & DG::Key::Shift) held.push_back(win::VK_SHIFT);
    bool delivered = true;
    for (const win::UINT modifier : held) delivered = win::InjectKey(window, win::WM_KEYDOWN, modifier) && delivered;
    delivered = win::InjectKey(window, win::WM_KEYDOWN, key) && win::InjectKey(window, win::WM_KEYUP, key) && delivered;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        delivered = win::InjectKey(window, win::WM_KEYUP, *it) && delivered;
    return delivered;
}

}  // namespace

bool PerformWindowInput(const UserAction& action, int16_t dialogId)
{
    const win::HWND window = DGGetDialogWindow(dialogId);
    if (!window) return false;
    switch (action.kind) {
    case UserActionKind::clickAt: return Click(window, action.dx, action.dy);
    case UserActionKind::keyAt: return PressAndRelease(window, action);
    default: return false;
    }
}

}  // namespace dg::detail
