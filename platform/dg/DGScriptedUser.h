// The user of the stand-in dialog manager, scripted: a queue of actions that tests and the
// host program's script feed. A modal loop (dialog or alert) takes the next action at each
// turn; the host program hands the actions to the open palettes between its commands. An
// action names its dialog by title (empty: the front one, the modal dialog that runs or
// else the newest palette), or a page of one by the text of the page's tab, and its item by
// id (in the dialog or page named) or by the item's text (searched through the dialog and
// its tab pages).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dg {

enum class UserActionKind {
    click,          // any item: click message; a check box turns over first, a radio button
                    // comes on (the others of its group go off), a foldable roll-down gets
                    // the change message instead
    doubleClick,    // double click message
    typeText,       // an edit gets the text (a number edit its value too): change message
    chooseEntry,    // a list row or pop-up entry (`value`, from 1, or the entry whose text is
                    // `text`), or an attribute pop-up's entry by its attribute index or its
                    // text: change message
    check,          // a check box toggles: click message
    dragSplitter,   // a splitter item dropped at `value`: splitter messages phase 0 and 1
    resize,         // the client size grows by `dx`, `dy`: grow messages phase 0, 1 and 2
    wheel,          // `value` wheel steps over the item: wheel messages phase 0, 1 and 2
    key,            // the key `value` reaches the dialog: filter-character message
    close,          // the dialog's close box: click on item -1
    wait,           // `value` ms pass (on the manual clock when it is on): timers and idle
    chooseFile,     // the next open or save dialog answers `text`
    chooseFolder,   // the next folder dialog answers `text`
    chooseColor,    // the next colour dialog answers `color` (16-bit channels)
    cancelChooser,  // the next file, folder or colour dialog is cancelled
    mouse,          // the mouse's vertical position `value` (on the screen, or in the titled
                    // dialog), its modifier keys `dx` and its button `dy`
    press,          // a key pressed and let go with the modifiers `dx` (DG::Key::Modifier bits)
                    // held: the special key `value`, or else the character `text`, goes to the
                    // low-level keyboard handlers
    focus,          // the item gets the keyboard focus
    track,          // a slider or scroll bar set to `value` (kept in its range), or a spin
                    // pressed (its owner reads the mouse): track message, then the slider's or
                    // scroll bar's change message
    // Tree views, their nodes by number (from 1):
    selectRows,      // the nodes listed in `text` ("2,5") become the selection: change message
    editLabel,       // node `value` (0: the one being edited) gets the label `text`: the edit
                     // begins (unless it already has) and, when not refused, ends with it
    dragRow,         // node `value` dragged onto node `dx` (`dy`: the drop's position relative to
                     // it, 0 on the node itself): the drag-and-drop phases
    clickStateIcon,  // click on node `value`'s state icon
    doubleClickRow,  // double click on node `value`
    toggleRow,       // node `value`'s fold mark: it opens when closed and closes when open (the
                     // dialog hears nothing of it)
    // (List views take selectRows, their items by number from 1, and doubleClickRow, which
    // selects the item first.)
    // List boxes, their rows and columns by number (from 1):
    clickCell,  // click on row `value` in column `dx`: the row is selected, click message
    // The window layer's input of the dialog's window, as a person's hand gives it (it also
    // reaches the raw input of windows that listen to the process's own windows):
    clickAt,  // the window comes to the front; the pointer moves to the client point `dx`,
              // `dy`, the left button goes down and up there
    keyAt,    // a key goes down and up (the special key `value`, or else the letter, digit or
              // space `text`), with the modifiers `dx` (DG::Key::Modifier bits) held
};

struct UserAction {
    UserActionKind kind = UserActionKind::click;
    std::string dialog;    // title; empty: the front dialog
    int16_t item = 0;      // item id; 0: the item whose text is `itemText`
    std::string itemText;  // for finding the item
    std::string text;      // typed text, chosen path
    int32_t value = 0;
    int16_t dx = 0, dy = 0;
    uint16_t color[3] = {};
    // The dialog or tab page by its id instead of its title (0: by title); last, so that the
    // members before keep their places in brace initialisers.
    int16_t dialogId = 0;
};

void QueueUserAction(const UserAction& action);
// The next action, taken out; none when the queue is empty.
std::optional<UserAction> TakeUserAction();
// Takes the front action only when it is of that kind.
std::optional<UserAction> TakeUserActionOf(UserActionKind kind);
bool HasUserActions();
void ClearUserActions();

// An action that gives an item a value (typing, choosing, checking, a click on a check box or
// radio button) ends the item's various state before the dialog hears of it.
// Carries out one action on the open dialogs: false when it names no open dialog or item
// (the action is then dropped). `front` is the dialog an untitled action goes to.
bool PerformUserAction(const UserAction& action, int16_t front);
// Called after each action that PerformUserAction carried out or dropped (the host
// program's snapshots); null: none.
using ActionObserver = void (*)(const UserAction& action);
void SetActionObserver(ActionObserver observer);
// Hands every queued action to the open dialogs, with one idle round after each, as the
// host does between its commands; a chooser answer that no dialog asked for stays queued.
void RunUserActions();

// A script line as the host program reads it: "click <item id or text> [in <title>]",
// "doubleclick ...", "type <item id> <text> [in <title>]" (or "type \"<the text the edit shows>\" <text> ..."), "choose
// <item id> <entry number or text> [in <title>]", "check <item>" (the last " in " of a line names its dialog or page,
// so a typed text or an entry that holds " in " needs one after it), "splitter <item> <position>", "resize <dx> <dy>",
// "wheel <item> <steps>", "key <code>", "close", "wait <ms>", "file <path>", "folder <path>", "color <r> <g> <b>",
// "cancel", "mouse <vertical> <modifiers> <button> [in <title>]", "focus <item> [in <title>]", "press
// [ctrl+][shift+]<key>" (a key is one character or esc, space, delete, backspace, left, up, right, down); for a tree
// view "select <item> <node>[,<node>...]", "label <item> <node> <text>", "drag <item> <node> <onto node>", "eye <item>
// <node>", "open <item> <node>" and "fold <item> <node>" (a list view's items by the same lines), each with an optional " in <title>"; for a
// list box "cell <item> <row> <column> [in <title>]"; as the window layer's input of a dialog's window, "clickat <x>
// <y> [in <title>]" (a point of its client area) and "keyat [ctrl+][shift+]<key> [in <title>]" (a letter, a digit or a
// key named as for press). False, with the reason, for a line that is none of these.
bool ParseUserAction(const std::string& line, UserAction& action, std::string& error);

}  // namespace dg
