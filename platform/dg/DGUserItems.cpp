// User items' windows: one child window of the dialog's window per user item that was asked
// for its handle, with the context handed out for it.
#include "platform/dg/DGUserItems.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/dg/DGManager.h"
#include "platform/win/WinWindow.h"

namespace dg::detail {

namespace {

constexpr wchar_t kUserItemClass[] = L"DGUserItem";

struct UserWindow {
    win::HWND window = nullptr;
    win::HDC context = nullptr;
};

// By (dialog id, item id). UI thread only, as the manager.
std::map<std::pair<int16_t, int16_t>, UserWindow>& Windows()
{
    static std::map<std::pair<int16_t, int16_t>, UserWindow> windows;
    return windows;
}

// Unregistered when the module goes: the procedure is its code.
struct UserItemClass {
    bool registered = false;
    ~UserItemClass()
    {
        if (registered) win::UnregisterClassW(kUserItemClass, nullptr);
    }
};

win::LRESULT UserItemProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    return win::DefWindowProcW(window, message, wParam, lParam);
}

// The dialog whose window holds the item's: a tab page's is its holder's.
const DialogState* WindowDialog(int16_t dialogId)
{
    const DialogState* dialog = Dialog(dialogId);
    for (int depth = 0; dialog && dialog->kind == DialogKind::tabPage && depth < 16; ++depth)
        dialog = Dialog(dialog->holder);
    return dialog && dialog->window ? dialog : nullptr;
}

// An item is shown when it and, for a tab page, its tab control are visible.
bool ItemShown(int16_t dialogId, const ItemState& item)
{
    if (!item.visible) return false;
    const DialogState* dialog = Dialog(dialogId);
    if (dialog && dialog->kind == DialogKind::tabPage) {
        const ItemState* control = Item(dialog->holder, dialog->holderItem);
        return control && control->visible;
    }
    return true;
}

void Place(int16_t dialogId, const ItemState& item, win::HWND window)
{
    const DGRect r = DGGetItemRect(dialogId, item.id);
    win::SetWindowPos(window, win::HWND_TOP, r.left, r.top, std::max(r.right - r.left, 1),
                      std::max(r.bottom - r.top, 1), win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::ShowWindow(window, ItemShown(dialogId, item) ? win::SW_SHOWNA : win::SW_HIDE);
}

void Drop(std::map<std::pair<int16_t, int16_t>, UserWindow>::iterator at)
{
    win::ReleaseDC(at->second.window, at->second.context);
    win::DestroyWindow(at->second.window);
    Windows().erase(at);
}

}  // namespace

void SyncUserItemWindows(int16_t dialogId, int16_t item)
{
    const ItemState* state = Item(dialogId, item);
    if (!state) return;
    if (state->type == DG_ITM_TABCONTROL) {
        for (int16_t page : TabPagesOf(dialogId)) {
            if (Dialog(page)->holderItem != item) continue;
            for (const auto& [key, user] : Windows())
                if (key.first == page) SyncUserItemWindows(page, key.second);
        }
        return;
    }
    const auto found = Windows().find({dialogId, item});
    if (found != Windows().end()) Place(dialogId, *state, found->second.window);
}

void DropUserItemWindows(int16_t dialogId, int16_t firstItem)
{
    auto& windows = Windows();
    for (auto at = windows.lower_bound({dialogId, firstItem}); at != windows.end() && at->first.first == dialogId;)
        Drop(at++);
}

}  // namespace dg::detail

win::HDC DGUserGetControl(int16_t dialogId, int16_t item)
{
    using namespace dg::detail;
    const dg::ItemState* state = Item(dialogId, item);
    const dg::DialogState* holder = WindowDialog(dialogId);
    if (!state || state->type != DG_ITM_USERITEM || !holder) return nullptr;
    auto& windows = Windows();
    if (const auto found = windows.find({dialogId, item}); found != windows.end()) return found->second.context;
    static UserItemClass userItemClass;
    if (!userItemClass.registered) {
        win::WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &UserItemProc;
        windowClass.lpszClassName = kUserItemClass;
        userItemClass.registered = win::RegisterClassW(&windowClass) != 0;
    }
    const win::HWND window = win::CreateWindowExW(0, kUserItemClass, L"", win::WS_CHILD, 0, 0, 1, 1, holder->window,
                                                  nullptr, nullptr, nullptr);
    if (!window) return nullptr;
    const win::HDC context = win::GetDC(window);
    windows[{dialogId, item}] = {window, context};
    Place(dialogId, *state, window);
    return context;
}
