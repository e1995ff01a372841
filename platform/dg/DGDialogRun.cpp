// The stand-in dialog manager's dialogs: creating and closing them, their dialog-level
// calls, and the host's modal loop.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGUserItems.h"
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"

namespace dg::detail {

namespace {

// Creates dialogs in the shared manager table, runs the modal ones and closes them again. A modal
// call adds its dialog, sends the init message, loops over window messages, idle messages and
// scripted actions until the dialog is ended or gone, then reads the result and closes it. A
// palette call returns right after its init message, and the palette stays until it is closed.
// Callbacks can close dialogs while a message is handled, so the code keeps ids and looks dialogs
// up again afterwards. An unknown dialog id makes the setters do nothing.
constexpr wchar_t kDialogClass[] = L"DGDialog";
// A modal dialog that the user's close does not end is aborted after this many idle
// turns without actions, so that a script never hangs on it.
constexpr int kTurnsBeforeAbort = 16;

win::LRESULT DialogWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (WindowedModeOn() && WindowedMessage(window, message, wParam, lParam)) return 0;
    return win::DefWindowProcW(window, message, wParam, lParam);
}

std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    // Each byte becomes one wide character; going through unsigned char keeps bytes from 0x80 up
    // in the range 128 to 255 instead of turning negative.
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

// The window classes this module registered, unregistered when it goes: their procedure is
// its code, and the window layer's table outlives it.
struct RegisteredClasses {
    // Holds only names whose registration succeeded here, so a class that existed already is not
    // unregistered.
    std::vector<std::wstring> names;
    ~RegisteredClasses()
    {
        for (const std::wstring& name : names) win::UnregisterClassW(name.c_str(), nullptr);
    }
};

}  // namespace

win::HWND MakeWindow(const wchar_t* className, const std::string& title, int width, int height, win::DWORD exStyle)
{
    static RegisteredClasses registered;
    win::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DialogWindowProc;
    windowClass.lpszClassName = className;
    // Refused when it exists already: the same class.
    if (win::RegisterClassW(&windowClass) != 0) registered.names.emplace_back(className);
    const std::wstring wideTitle = Widen(title);
    return win::CreateWindowExW(exStyle, className, wideTitle.c_str(), win::WS_POPUP, 0, 0, std::max(width, 1),
                                std::max(height, 1), nullptr, nullptr, nullptr, nullptr);
}

// Empties the queue without waiting. Dispatching runs window procedures, so a dialog may be gone
// afterwards, which is why RunModalLoop looks it up again.
void PumpMessages()
{
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&message);
}

int16_t TakeDialogId()
{
    Manager& manager = State();
    const int16_t id = manager.nextId++;
    // The id after 32767 wraps to -32768, so counting goes on from 1000 and skips the negative ids
    // and 0, which stands for failure.
    if (manager.nextId <= 0) manager.nextId = 1000;
    return id;
}

// The table owns the dialog by its own pointer, so the returned reference survives later additions
// and ends when the dialog is closed. The init message is left to the creating calls, which fill
// in more fields first.
DialogState& AddDialog(DialogKind kind, int16_t width, int16_t height, DGDialCallBack callback, DGUserData userData)
{
    Manager& manager = State();
    auto dialog = std::make_unique<DialogState>();
    dialog->id = TakeDialogId();
    dialog->kind = kind;
    dialog->callback = callback;
    dialog->userData = userData;
    dialog->clientWidth = width;
    dialog->clientHeight = height;
    // A tab page gets no window, so code that uses the window checks it for null.
    if (kind != DialogKind::tabPage) dialog->window = MakeWindow(kDialogClass, {}, width, height);
    manager.dialogs.push_back(std::move(dialog));
    return *manager.dialogs.back();
}

// Tab pages go first, then the callback gets the close message while the dialog can still be
// looked up, and only then are its windows and its entry released.
void CloseDialog(int16_t dialogId)
{
    DialogState* dialog = Dialog(dialogId);
    if (!dialog) return;
    for (int16_t page : TabPagesOf(dialogId)) DGDestroyTabPage(page);
    SendMessage(dialogId, DG_MSG_CLOSE, 0, 0);
    Manager& manager = State();
    // Searched again by id, because the callback may have closed this dialog or changed the table
    // while it handled the message.
    auto found = std::find_if(manager.dialogs.begin(), manager.dialogs.end(),
                              [&](const auto& open) { return open->id == dialogId; });
    if (found == manager.dialogs.end()) return;
    DropUserItemWindows(dialogId, 1);
    if ((*found)->window) win::DestroyWindow((*found)->window);
    manager.dialogs.erase(found);
}

void RunModalLoop(int16_t dialogId)
{
    // A nested modal dialog runs its loop inside this one's callbacks and pops its own id first,
    // so the last entry is the innermost dialog.
    State().modalStack.push_back(dialogId);
    int idleTurns = 0;
    bool closedByUser = false;
    while (DialogState* dialog = Dialog(dialogId)) {
        if (dialog->ended) break;
        PumpMessages();
        if (!Dialog(dialogId) || Dialog(dialogId)->ended) break;
        SendIdleToAll();
        // Window messages and idle callbacks can each end or close the dialog, so it is checked
        // after both. Otherwise an action meant for the next dialog would be used up here.
        if (!Dialog(dialogId) || Dialog(dialogId)->ended) break;
        if (std::optional<UserAction> action = TakeUserAction()) {
            PerformUserAction(*action, dialogId);
            // An action restarts the count of idle turns but not closedByUser, so the automatic
            // close is tried once per loop.
            idleTurns = 0;
            continue;
        }
        // A person at the windows acts when they will.
        if (WindowedModeOn()) {
            WaitForPerson();
            continue;
        }
        // Nothing left for the user to do: the user closes the dialog, and a dialog that
        // stays open after that is aborted.
        if (!closedByUser) {
            closedByUser = true;
            UserAction close;
            close.kind = UserActionKind::close;
            PerformUserAction(close, dialogId);
        } else if (++idleTurns >= kTurnsBeforeAbort) {
            // The turn that sends the close does not count. If the dialog stays open, the next 16
            // turns without an action raise idleTurns from 1 to 16, and the 16th aborts it.
            DGAbortModalDialog(dialogId);
        }
    }
    State().modalStack.pop_back();
}

}  // namespace dg::detail

namespace dg {

void Reset()
{
    detail::Manager& manager = detail::State();
    while (!manager.dialogs.empty()) {
        // A modal loop that still runs finds its dialog gone and ends.
        detail::CloseDialog(manager.dialogs.back()->id);
    }
    // Cleared after the dialogs are closed, since closing sends messages and the callbacks may log
    // further calls.
    manager.log.clear();
    manager.dockMasks.clear();
    manager.docked.clear();
    manager.decimalChar = u'.';
    ClearUserActions();
    ResetMouse();
    ResetKeyboard();
}

void SetScaleFactor(int16_t dialogId, double factor)
{
    DialogState* dialog = detail::Dialog(dialogId);
    if (!dialog) return;
    dialog->scaleFactor = factor;
    // Lives on this stack frame, so the callback must read the factor during the message and not
    // keep the pointer.
    DGResolutionMsgData data{factor};
    SendMessage(dialogId, DG_MSG_RESOLUTIONCHANGE, 0, reinterpret_cast<DGMessageData>(&data));
}

}  // namespace dg

using dg::DialogState;
using dg::detail::Dialog;
using dg::detail::Log;

int16_t DGBlankModalDialog(int16_t width, int16_t height, int16_t growType, int16_t closeType, int16_t frameType,
                           DGDialCallBack callback, DGUserData userData)
{
    (void)closeType;  // the stand-in draws no frame and no close box of its own
    (void)frameType;
    DialogState& dialog = dg::detail::AddDialog(dg::DialogKind::modal, width, height, callback, userData);
    // Copied now, because the init callback may close the dialog and leave the reference dangling.
    const int16_t id = dialog.id;
    dialog.growType = growType;
    dialog.visible = true;
    Log("ModalDialog", id, 0, std::to_string(width) + " " + std::to_string(height));
    dg::SendMessage(id, DG_MSG_INIT, 0, 0);
    if (DialogState* initialised = Dialog(id)) initialised->initialised = true;
    dg::detail::RunModalLoop(id);
    // The result must be read before CloseDialog frees the dialog; one that a callback already
    // closed gives 0, the same as an abort.
    const DialogState* ended = Dialog(id);
    const int16_t result = ended ? ended->result : 0;
    dg::detail::CloseDialog(id);
    return result;
}

int16_t DGCreateBlankDockablePalette(int16_t width, int16_t height, int16_t growType, int16_t closeType,
                                     int32_t frameFlags, int32_t reserved, DGDialCallBack callback, DGUserData userData,
                                     const std::array<uint8_t, 16>& guid)
{
    (void)closeType;
    (void)reserved;
    DialogState& dialog = dg::detail::AddDialog(dg::DialogKind::palette, width, height, callback, userData);
    const int16_t id = dialog.id;
    dialog.growType = growType;
    dialog.frameFlags = frameFlags;
    dialog.guid = guid;
    Log("Palette", id, 0, std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(frameFlags));
    dg::SendMessage(id, DG_MSG_INIT, 0, 0);
    if (DialogState* initialised = Dialog(id)) initialised->initialised = true;
    return id;
}

// The page takes over the holder's callback and user data, is marked initialised at once and gets
// no init message. An unknown holder gives 0.
int16_t DGCreateTabPage(int16_t dialogId, int16_t tabItem, int16_t width, int16_t height)
{
    DialogState* holder = Dialog(dialogId);
    if (!holder) return 0;
    const DGDialCallBack callback = holder->callback;
    const DGUserData userData = holder->userData;
    DialogState& page = dg::detail::AddDialog(dg::DialogKind::tabPage, width, height, callback, userData);
    page.holder = dialogId;
    page.holderItem = tabItem;
    page.visible = true;
    page.initialised = true;
    Log("TabPage", page.id, tabItem, std::to_string(dialogId));
    return page.id;
}

// Acts on tab pages only and, unlike CloseDialog, sends no close message.
void DGDestroyTabPage(int16_t tabPageId)
{
    dg::detail::Manager& manager = dg::detail::State();
    auto found = std::find_if(manager.dialogs.begin(), manager.dialogs.end(), [&](const auto& open) {
        return open->id == tabPageId && open->kind == dg::DialogKind::tabPage;
    });
    if (found == manager.dialogs.end()) return;
    dg::detail::DropUserItemWindows(tabPageId, 1);
    manager.dialogs.erase(found);
}

// Only marks the dialog as ended; RunModalLoop sees the flag at its next check, and
// DGBlankModalDialog then closes the dialog and returns 0.
void DGAbortModalDialog(int16_t dialogId)
{
    DialogState* dialog = Dialog(dialogId);
    if (!dialog || dialog->kind != dg::DialogKind::modal) return;
    dialog->ended = true;
    dialog->result = 0;
    Log("AbortModal", dialogId, 0);
}

void DGModelessClose(int16_t dialogId)
{
    DialogState* dialog = Dialog(dialogId);
    if (!dialog || dialog->kind != dg::DialogKind::palette) return;
    Log("ModelessClose", dialogId, 0);
    dg::detail::CloseDialog(dialogId);
}

void DGBeginProcessEvents(int16_t dialogId) { Log("BeginProcessEvents", dialogId, 0); }

void DGShowModelessDialog(int16_t dialogId, int16_t flags)
{
    DialogState* dialog = Dialog(dialogId);
    if (!dialog) return;
    dialog->visible = true;
    if (dialog->window) win::ShowWindow(dialog->window, win::SW_SHOW);
    Log("ShowModeless", dialogId, 0, std::to_string(flags));
}

bool DGIsDialogOpen(int16_t dialogId) { return Dialog(dialogId) != nullptr; }

void DGSetDialogTitle(int16_t dialogId, const GS::UniString& title)
{
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->title = title.ToUtf8();
        Log("SetDialogTitle", dialogId, 0, dialog->title);
    }
}

GS::UniString DGGetDialogTitle(int16_t dialogId)
{
    const DialogState* dialog = Dialog(dialogId);
    return dialog ? GS::UniString::FromUtf8(dialog->title) : GS::UniString();
}

void DGEnableMessage(int16_t dialogId, int16_t item, int16_t message, bool enable)
{
    (void)item;
    // Only the idle message can be switched, and for the whole dialog; SendIdleToAll reads the
    // flag.
    if (DialogState* dialog = Dialog(dialogId); dialog && message == DG_MSG_NULL) dialog->idleEnabled = enable;
}

double DGGetDialogScaleFactor(int16_t dialogId)
{
    const DialogState* dialog = Dialog(dialogId);
    return dialog ? dialog->scaleFactor : 1.0;
}

win::HWND DGGetDialogWindow(int16_t dialogId)
{
    const DialogState* dialog = Dialog(dialogId);
    return dialog ? dialog->window : nullptr;
}

void DGGetDialogClientSize(int16_t dialogId, int16_t* width, int16_t* height)
{
    const DialogState* dialog = Dialog(dialogId);
    if (width) *width = dialog ? dialog->clientWidth : 0;
    if (height) *height = dialog ? dialog->clientHeight : 0;
}

void DGSetDialogClientSize(int16_t dialogId, int16_t width, int16_t height, int16_t anchor, bool keepOnScreen)
{
    (void)anchor;
    (void)keepOnScreen;
    // Only the record changes here: the window is not resized and no grow message is sent.
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->clientWidth = width;
        dialog->clientHeight = height;
        Log("SetClientSize", dialogId, 0, std::to_string(width) + " " + std::to_string(height));
    }
}

void DGSetDialogClientMinSize(int16_t dialogId, int16_t width, int16_t height)
{
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->minWidth = width;
        dialog->minHeight = height;
        Log("SetClientMinSize", dialogId, 0, std::to_string(width) + " " + std::to_string(height));
    }
}

void DGGetDialogClientPosition(int16_t dialogId, int16_t* left, int16_t* top)
{
    const DialogState* dialog = Dialog(dialogId);
    if (left) *left = dialog ? dialog->frameLeft : 0;
    if (top) *top = dialog ? dialog->frameTop : 0;
}

void DGSetDialogFramePosition(int16_t dialogId, int16_t left, int16_t top)
{
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->frameLeft = left;
        dialog->frameTop = top;
        Log("SetFramePosition", dialogId, 0, std::to_string(left) + " " + std::to_string(top));
    }
}

void DGRedrawDialog(int16_t dialogId) { Log("RedrawDialog", dialogId, 0); }

// Calls nest: after two disables it takes two enables to reach 0 again, and an extra enable leaves
// the count at 0.
void DGDisableDialogDraw(int16_t dialogId)
{
    if (DialogState* dialog = Dialog(dialogId)) ++dialog->drawDisabled;
}

void DGEnableDialogDraw(int16_t dialogId)
{
    if (DialogState* dialog = Dialog(dialogId); dialog && dialog->drawDisabled > 0) --dialog->drawDisabled;
}

// Recorded and logged only; DGIsPaletteDocked does not read this state but what SetPaletteDocked
// stored.
void DGSetModelessDialogDockState(int16_t dialogId, int16_t state)
{
    if (DialogState* dialog = Dialog(dialogId)) {
        dialog->dockState = state;
        Log("SetDockState", dialogId, 0, std::to_string(state));
    }
}

// Keyed by the palette's guid and not its dialog id, so a mask can be set before the palette
// exists and outlasts its closing until Reset.
void DGDisablePaletteDock(const std::array<uint8_t, 16>& guid, int16_t mask)
{
    dg::detail::State().dockMasks[guid] = mask;
}

bool DGIsPaletteDocked(const std::array<uint8_t, 16>& guid)
{
    auto found = dg::detail::State().docked.find(guid);
    return found != dg::detail::State().docked.end() && found->second;
}
