// The stand-in dialog manager's keyboard: the modifiers held while a scripted key is
// pressed, the low-level handlers, the focus and the edit items' selection and typing history.
#include "platform/dg/DGKeyboard.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/dg/DGManager.h"

namespace dg {

namespace {

// Kept for each edit item: the texts that undo and redo return to, and the selection, counted in
// characters and not in bytes.
struct EditHistory {
    std::vector<std::string> undo, redo;  // texts, the newest last
    int32_t selectionStart = 0, selectionEnd = 0;
};

// The one state shared by the functions here. The handler pointers are not owned: a handler leaves
// the list through RemoveHandler, which its destructor calls too. Edit histories are found by
// dialog and item id. A `focusItem` of 0 means that nothing has the focus.
struct Keyboard {
    int32_t modifiers = 0;
    std::vector<DG::LowLevelKeyboardHandler*> handlers;  // oldest first
    int16_t focusDialog = 0, focusItem = 0;
    std::map<std::pair<int16_t, int16_t>, EditHistory> edits;
};

Keyboard& State()
{
    // Made on first use, so a handler installed while other static objects are still being set up
    // already finds a working list.
    static Keyboard keyboard;
    return keyboard;
}

// Characters, not bytes, of a UTF-8 text.
int32_t CharacterCount(const std::string& text)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are skipped: "é",
    // stored as C3 A9, counts as 1.
    return static_cast<int32_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The dialog whose holder chain (a tab page's holder, and its holder) leads to `dialogId`.
bool IsInDialog(int16_t dialog, int16_t dialogId)
{
    for (const DialogState* state = detail::Dialog(dialog); state; state = detail::Dialog(state->holder)) {
        if (state->id == dialogId) return true;
        // Only tab pages pass the search on to their holder. Any other dialog ends it, so a dialog
        // is not taken to be inside another merely because it has a holder.
        if (state->kind != DialogKind::tabPage) return false;
    }
    return false;
}

void SendFocus(int16_t dialogId, int16_t item, int32_t gained)
{
    // The dialog may have gone since it got the focus, in which case there is nobody to tell.
    // `gained` travels as the message data: 1 for getting the focus, 0 for losing it.
    if (detail::Dialog(dialogId)) SendMessage(dialogId, DG_MSG_FOCUS, item, static_cast<DGMessageData>(gained));
}

// Replaces the item's text by the last of `from`, keeping the present one in `to`.
void StepHistory(int16_t dialogId, int16_t item, bool redo)
{
    ItemState* state = detail::Item(dialogId, item);
    auto found = State().edits.find({dialogId, item});
    if (!state || found == State().edits.end()) return;
    // Undo and redo are the same step with the two lists exchanged. With the text "abc" and an
    // undo list of "" and "ab", an undo shows "ab", leaves "" to undo and puts "abc" on the redo
    // list, from where a redo brings it back.
    std::vector<std::string>& from = redo ? found->second.redo : found->second.undo;
    std::vector<std::string>& to = redo ? found->second.undo : found->second.redo;
    if (from.empty()) return;
    to.push_back(state->text);
    state->text = from.back();
    from.pop_back();
    detail::Log(redo ? "DGEditTextRedo" : "DGEditTextUndo", dialogId, item, state->text);
    // Sent last, when the text and both lists are already up to date, so the dialog's answer to
    // the change sees the finished step.
    SendMessage(dialogId, DG_MSG_CHANGE, item, 0);
}

// Offers the key to the handlers, newest first, until one takes it.
bool Offer(bool press, const DG::Key::Code* code)
{
    // The walk goes over a copy because a handler may install or remove handlers while it is
    // called, which would invalidate iterators into the real list. One installed meanwhile is
    // first asked at the next offer.
    const std::vector<DG::LowLevelKeyboardHandler*> handlers = State().handlers;  // a handler may leave
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) {
        const std::vector<DG::LowLevelKeyboardHandler*>& live = State().handlers;
        // A handler removed since the copy was made may already be destroyed, so its pointer is
        // only compared with the live list and not used.
        if (std::find(live.begin(), live.end(), *handler) == live.end()) continue;
        // A null `code` selects the handler's forms without a key code.
        const bool taken = press ? (code ? (*handler)->KeyPressed(*code) : (*handler)->KeyPressed())
                                 : (code ? (*handler)->KeyReleased(*code) : (*handler)->KeyReleased());
        if (taken) return true;
    }
    return false;
}

}  // namespace

bool PressKey(const DG::Key::Code* code, int32_t modifiers)
{
    // The modifiers count as held only while the key is offered, for both the press and the
    // release, and are let go afterwards.
    State().modifiers = modifiers;
    const bool taken = Offer(true, code);
    // The release is offered whether or not the press was taken, and its result is dropped: the
    // caller learns only about the press.
    Offer(false, code);
    State().modifiers = 0;
    return taken;
}

void RecordTyping(int16_t dialogId, int16_t item, const std::string& before)
{
    // `before` is the text as it was ahead of the typing. The entry is created on the first typing
    // into the item.
    EditHistory& history = State().edits[{dialogId, item}];
    history.undo.push_back(before);
    // New typing starts from the present text, so the texts that had been undone no longer follow
    // from it and are dropped.
    history.redo.clear();
}

void ResetKeyboard()
{
    // Forgets the modifiers, focus and edit histories without sending focus messages. The handlers
    // stay installed, since they belong to their own objects.
    Keyboard& keyboard = State();
    keyboard.modifiers = 0;
    keyboard.focusDialog = keyboard.focusItem = 0;
    keyboard.edits.clear();
}

}  // namespace dg

namespace DG {

bool Utils::GetKeyState(Key::Modifier modifier) { return (dg::State().modifiers & modifier) != 0; }

// Keeps the list free of pointers to destroyed handlers, which Offer relies on.
LowLevelKeyboardHandler::~LowLevelKeyboardHandler() { RemoveHandler(this); }

void LowLevelKeyboardHandler::InstallHandler(LowLevelKeyboardHandler* handler)
{
    std::vector<LowLevelKeyboardHandler*>& handlers = dg::State().handlers;
    // Null is ignored, and so is a handler already in the list, which keeps its place and is
    // offered each key once.
    if (handler && std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
}

void LowLevelKeyboardHandler::RemoveHandler(LowLevelKeyboardHandler* handler)
{
    std::vector<LowLevelKeyboardHandler*>& handlers = dg::State().handlers;
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

}  // namespace DG

void DGSetFocus(int16_t dialogId, int16_t item)
{
    dg::Keyboard& keyboard = dg::State();
    const int16_t oldDialog = keyboard.focusDialog, oldItem = keyboard.focusItem;
    // Setting the focus where it already is sends no messages.
    if (oldDialog == dialogId && oldItem == item) return;
    // The new focus is recorded before either message goes out, so a dialog that asks for the
    // focus while answering gets the new one. The old item is told of its loss first, then the new
    // one of its gain; item 0 takes the focus away without giving it to another.
    keyboard.focusDialog = dialogId;
    keyboard.focusItem = item;
    if (oldItem != 0) dg::SendFocus(oldDialog, oldItem, 0);
    if (item != 0) dg::SendFocus(dialogId, item, 1);
}

bool DGGetRealFocus(int16_t* dialogId, int16_t* item)
{
    const dg::Keyboard& keyboard = dg::State();
    // The recorded item is looked up again, as it may have gone since it got the focus. On false
    // the output values are left untouched.
    if (keyboard.focusItem == 0 || !dg::detail::Item(keyboard.focusDialog, keyboard.focusItem)) return false;
    if (dialogId) *dialogId = keyboard.focusDialog;
    if (item) *item = keyboard.focusItem;
    return true;
}

bool DGGetFocus(int16_t dialogId, int16_t* focusDialog, int16_t* item)
{
    int16_t dialog = 0, focused = 0;
    // Focus on a tab page counts for the dialog that holds the page, and `focusDialog` then
    // receives the page's id, not `dialogId`.
    if (!DGGetRealFocus(&dialog, &focused) || !dg::IsInDialog(dialog, dialogId)) return false;
    if (focusDialog) *focusDialog = dialog;
    if (item) *item = focused;
    return true;
}

int16_t DGGetItemType(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = dg::detail::Item(dialogId, item);
    return state ? state->type : 0;
}

void DGEditTextSetSelection(int16_t dialogId, int16_t item, int32_t start, int32_t end)
{
    const dg::ItemState* state = dg::detail::Item(dialogId, item);
    if (!state) return;
    const int32_t length = dg::CharacterCount(state->text);
    dg::EditHistory& history = dg::State().edits[{dialogId, item}];
    // Both ends are kept within the text, and the end is not let before the start. In a text of 5
    // characters, -2 and 99 become 0 and 5, while 3 and 1 become 3 and 3, an empty selection.
    history.selectionStart = std::clamp(start, 0, length);
    history.selectionEnd = std::clamp(end, history.selectionStart, length);
    dg::detail::Log("DGEditTextSetSelection", dialogId, item,
                    std::to_string(history.selectionStart) + " " + std::to_string(history.selectionEnd));
}

void DGEditTextGetSelection(int16_t dialogId, int16_t item, int32_t* start, int32_t* end)
{
    // Uses find, so that asking does not create a history. An item without one reports 0 and 0,
    // and either output pointer may be null.
    const auto found = dg::State().edits.find({dialogId, item});
    const bool known = found != dg::State().edits.end();
    if (start) *start = known ? found->second.selectionStart : 0;
    if (end) *end = known ? found->second.selectionEnd : 0;
}

void DGEditTextUndo(int16_t dialogId, int16_t item) { dg::StepHistory(dialogId, item, false); }

void DGEditTextRedo(int16_t dialogId, int16_t item) { dg::StepHistory(dialogId, item, true); }
