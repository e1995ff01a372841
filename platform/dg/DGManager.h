// Internal to the stand-in dialog manager: its table of dialogs, the call log and the
// window class of its dialog windows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dg/DGState.h"

namespace dg::detail {

struct Manager {
    std::vector<std::unique_ptr<DialogState>> dialogs;  // open ones, oldest first
    int16_t nextId = 1000;
    std::vector<std::string> log;
    std::map<std::array<uint8_t, 16>, int16_t> dockMasks;
    std::map<std::array<uint8_t, 16>, bool> docked;
    std::vector<int16_t> modalStack;  // running modal loops, innermost last
    char16_t decimalChar = u'.';      // the language's, as the host reports it
    uint64_t changes = 0;             // counts the logged calls and the user's actions: windows redraw when it moves
};

Manager& State();
DialogState* Dialog(int16_t dialogId);
ItemState* Item(int16_t dialogId, int16_t item);
void Log(const std::string& call, int16_t dialogId, int16_t item, const std::string& arguments = {});
// Sets a 16-bit field of the item (null: not an item of the caller's kind) and logs the call
// as "<call> <dialog> <item> <value>".
void SetItemField(ItemState* item, int16_t dialogId, int16_t ItemState::*field, int16_t value, const char* call);
// The various state and text of the item (null: not an item of the caller's kind), logged as
// "<call> <dialog> <item> <1, 0 or the text>".
void SetVariousState(ItemState* item, int16_t dialogId, bool various, const char* call);
void SetVariousText(ItemState* item, int16_t dialogId, const GS::UniString& text, const char* call);
// The other radio buttons of the item's group (the same fourth argument) in its dialog go off.
void ClearRadioGroup(int16_t dialogId, int16_t item);

// The tab page a tab control shows (a page made for no tab in particular counts in creation
// order); 0 when none.
int16_t ShownTabPage(int16_t dialogId, const ItemState& control);

// The id of a new dialog.
int16_t TakeDialogId();
// Makes the record (and its window) of a new dialog; the caller sends the init message.
DialogState& AddDialog(DialogKind kind, int16_t width, int16_t height, DGDialCallBack callback, DGUserData userData);
// Sends the close message and forgets the dialog with its tab pages and window.
void CloseDialog(int16_t dialogId);
// Runs a modal dialog's loop until it ends: waiting messages and due timers, idle messages,
// the scripted user's actions; without actions left the user closes it (click on -1) and,
// should it stay, it is aborted.
void RunModalLoop(int16_t dialogId);
// A top-level window of the class (registered once) with the title and extended styles (a
// tool window is one that no window manager frames or moves); null when it fails.
win::HWND MakeWindow(const wchar_t* className, const std::string& title, int width, int height, win::DWORD exStyle = 0);
// Dispatches the calling thread's waiting messages, due timers among them.
void PumpMessages();

}  // namespace dg::detail
