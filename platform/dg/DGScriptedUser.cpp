// The scripted user: its queue, and how each action reaches the dialogs.
#include "platform/dg/DGScriptedUser.h"

#include <algorithm>
#include <deque>
#include <sstream>

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGScriptedWindowInput.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/UC257.h"
#include "platform/dg/UCRollDown.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinThreads.h"

namespace dg {

namespace {

std::deque<UserAction>& Queue()
{
    static std::deque<UserAction> queue;
    return queue;
}

// Time passes in steps of this size, so that repeating timers tick at each of their periods.
constexpr int32_t kWaitStep = 10;

// The text of the tab that shows a tab page (a page made for no tab in particular counts in
// creation order); empty when there is none.
std::string TabText(const DialogState& page)
{
    const ItemState* control = FindItem(page.holder, page.holderItem);
    if (!control) return {};
    int32_t tab = page.tabIndex;
    if (tab == 0) {
        for (int16_t other : TabPagesOf(page.holder)) {
            if (FindDialog(other)->holderItem == page.holderItem) ++tab;
            if (other == page.id) break;
        }
    }
    return tab >= 1 && static_cast<size_t>(tab) <= control->entries.size() ? control->entries[tab - 1] : std::string();
}

int16_t FrontDialog(int16_t front, const std::string& title)
{
    const std::vector<int16_t> open = OpenDialogs();
    if (!title.empty()) {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (FindDialog(*it)->title == title) return *it;
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            for (int16_t page : TabPagesOf(*it))
                if (TabText(*FindDialog(page)) == title) return page;
        return 0;
    }
    if (front && FindDialog(front)) return front;
    return open.empty() ? 0 : open.back();
}

// Whether the item can take the action: the row actions need rows (a tree view, a list view
// or a list box), every other action takes any item.
bool Suits(const UserAction& action, const ItemState& state)
{
    switch (action.kind) {
    case UserActionKind::selectRows:
    case UserActionKind::editLabel:
    case UserActionKind::dragRow:
    case UserActionKind::clickStateIcon:
    case UserActionKind::doubleClickRow:
    case UserActionKind::toggleRow:
    case UserActionKind::clickCell:
        return state.type == DG_ITM_TREEVIEW || state.type == DG_ITM_LISTVIEW || state.type == DG_ITM_LISTBOX;
    default: return true;
    }
}

// The dialog (the front one or one of its tab pages) and item the action names. An item id
// names the dialog's own item, unless that item cannot take the action: then the first of
// its tab pages whose item of that id can (a palette and its one page share a title).
bool FindTarget(const UserAction& action, int16_t dialog, int16_t& target, int16_t& item)
{
    std::vector<int16_t> candidates{dialog};
    for (int16_t page : TabPagesOf(dialog)) candidates.push_back(page);
    if (action.item != 0) {
        target = dialog;
        item = action.item;
        if (action.item == -1) return true;
        for (int16_t candidate : candidates)
            if (const ItemState* state = FindItem(candidate, action.item); state && Suits(action, *state)) {
                target = candidate;
                return true;
            }
        return FindItem(dialog, action.item) != nullptr;
    }
    for (int16_t candidate : candidates)
        for (const ItemState& state : FindDialog(candidate)->items)
            if (state.visible && state.text == action.itemText) {
                target = candidate;
                item = state.id;
                return true;
            }
    return false;
}

// An edit of integers or real numbers, whatever its flags.
bool IsNumberEdit(const ItemState& state)
{
    if (state.type != DG_ITM_EDITTEXT) return false;
    const int16_t kind =
        static_cast<int16_t>(state.variant & ~(DG_ET_NOFRAME | DG_ET_READONLY | DG_ET_UPDATEATEND | DG_ET_NODELAY));
    return kind == DG_ET_REALNUMBER || kind == DG_ET_ANGLE || kind == DG_ET_REAL || kind == DG_ET_INTEGER;
}

// A click on a modal dialog's own item that its callback answers with a result ends it.
void Click(int16_t dialog, int16_t target, int16_t item, int16_t message)
{
    const int16_t result = SendMessage(target, message, item, 0);
    DialogState* state = detail::Dialog(dialog);
    if (state && state->kind == DialogKind::modal && target == dialog && result != 0 && message == DG_MSG_CLICK) {
        state->ended = true;
        state->result = result;
    }
}

// On the real clock the time really passes, so that what other threads do in it (their
// timers, the input they read) has happened when the wait ends.
void Wait(int32_t milliseconds)
{
    for (int32_t passed = 0; passed < milliseconds; passed += kWaitStep) {
        if (win::ManualClockOn())
            win::AdvanceManualClockBy(static_cast<uint32_t>(kWaitStep));
        else
            win::Sleep(static_cast<win::DWORD>(kWaitStep));
        detail::PumpMessages();
        SendIdleToAll();
    }
}

bool PerformOnItem(const UserAction& action, int16_t dialog)
{
    int16_t target = 0, item = 0;
    if (!FindTarget(action, dialog, target, item)) return false;
    ItemState* state = detail::Item(target, item);
    // A value the user gives ends the item's various state, as on the host.
    const bool givesValue = action.kind == UserActionKind::typeText || action.kind == UserActionKind::chooseEntry ||
                            action.kind == UserActionKind::check ||
                            (action.kind == UserActionKind::click && state &&
                             (state->type == DG_ITM_CHECKBOX || state->type == DG_ITM_RADIOBUTTON));
    if (givesValue && state) state->various = false;
    switch (action.kind) {
    case UserActionKind::click:
        if (FoldRollDown(target, item)) break;
        // A check box turns over and a radio button comes on before the click reaches the dialog.
        if (state && state->type == DG_ITM_CHECKBOX) state->value = state->value != 0.0 ? 0.0 : 1.0;
        if (state && state->type == DG_ITM_RADIOBUTTON) {
            state->value = 1.0;
            detail::ClearRadioGroup(target, item);
        }
        Click(dialog, target, item, DG_MSG_CLICK);
        break;
    case UserActionKind::doubleClick: Click(dialog, target, item, DG_MSG_DOUBLECLICK); break;
    case UserActionKind::focus: DGSetFocus(target, item); break;
    case UserActionKind::check:
        if (state) state->value = state->value != 0.0 ? 0.0 : 1.0;
        Click(dialog, target, item, DG_MSG_CLICK);
        break;
    case UserActionKind::typeText:
        if (!state) return false;
        RecordTyping(target, item, state->text);
        state->text = action.text;
        if (IsNumberEdit(*state)) {
            std::istringstream number(action.text);
            double value = 0.0;
            if (number >> value) state->value = std::clamp(value, state->minimum, state->maximum);
        }
        SendMessage(target, DG_MSG_CHANGE, item, 0);
        break;
    case UserActionKind::chooseEntry: {
        if (!state) return false;
        if (IsAttributePopUp(*state)) return ChooseAttribute(target, item, action.text, action.value);
        int32_t entry = action.value;
        if (!action.text.empty()) {
            const auto found = std::find(state->entries.begin(), state->entries.end(), action.text);
            entry = found == state->entries.end() ? 0 : static_cast<int32_t>(found - state->entries.begin()) + 1;
        }
        if (entry < 1 || static_cast<size_t>(entry) > state->entries.size()) return false;
        state->value = entry;
        SendMessage(target, DG_MSG_CHANGE, item, 0);
        break;
    }
    case UserActionKind::track: {
        if (!state) return false;
        const bool spin = state->type == DG_ITM_SPIN;
        if (!spin) state->value = std::min(std::max<double>(action.value, state->minimum), state->maximum);
        SendMessage(target, DG_MSG_TRACK, item, 0);
        if (!spin) SendMessage(target, DG_MSG_CHANGE, item, 0);
        break;
    }
    case UserActionKind::dragSplitter: {
        DGSplitterMsgData data{0, static_cast<int16_t>(action.value)};
        SendMessage(target, DG_MSG_SPLITTER, item, reinterpret_cast<DGMessageData>(&data));
        data.phase = 1;
        SendMessage(target, DG_MSG_SPLITTER, item, reinterpret_cast<DGMessageData>(&data));
        break;
    }
    case UserActionKind::wheel: {
        DGWheelMsgData data{0, 0};
        SendMessage(target, DG_MSG_WHEELTRACK, item, reinterpret_cast<DGMessageData>(&data));
        data = {1, static_cast<int16_t>(action.value)};
        SendMessage(target, DG_MSG_WHEELTRACK, item, reinterpret_cast<DGMessageData>(&data));
        data = {2, 0};
        SendMessage(target, DG_MSG_WHEELTRACK, item, reinterpret_cast<DGMessageData>(&data));
        break;
    }
    default:
        return detail::PerformTreeAction(action, target, item) || detail::PerformListBoxAction(action, target, item) ||
               detail::PerformListViewAction(action, target, item);
    }
    return true;
}

}  // namespace

void QueueUserAction(const UserAction& action) { Queue().push_back(action); }

std::optional<UserAction> TakeUserAction()
{
    if (Queue().empty()) return std::nullopt;
    UserAction action = Queue().front();
    Queue().pop_front();
    return action;
}

std::optional<UserAction> TakeUserActionOf(UserActionKind kind)
{
    if (Queue().empty() || Queue().front().kind != kind) return std::nullopt;
    return TakeUserAction();
}

const UserAction* detail::FrontUserAction() { return Queue().empty() ? nullptr : &Queue().front(); }

bool HasUserActions() { return !Queue().empty(); }
void ClearUserActions() { Queue().clear(); }

namespace {

ActionObserver& Observer()
{
    static ActionObserver observer = nullptr;
    return observer;
}

bool Perform(const UserAction& action, int16_t front)
{
    if (action.kind == UserActionKind::wait) {
        Wait(action.value);
        return true;
    }
    if (action.kind == UserActionKind::mouse) {
        const int16_t over = action.dialog.empty() ? 0 : FrontDialog(front, action.dialog);
        if (!action.dialog.empty() && over == 0) return false;
        SetMouseVertical(over, action.value);
        SetMouseModifiers(static_cast<uint16_t>(action.dx));
        SetMouseButton(action.dy);
        return true;
    }
    if (action.kind == UserActionKind::press) {
        DG::Key::Code code;
        code.special = action.value;
        if (!action.text.empty()) code.character = static_cast<unsigned char>(action.text[0]);
        PressKey(&code, action.dx);
        return true;
    }
    const int16_t dialog =
        action.dialogId != 0 ? (FindDialog(action.dialogId) ? action.dialogId : 0) : FrontDialog(front, action.dialog);
    if (dialog == 0) return false;
    switch (action.kind) {
    case UserActionKind::close: Click(dialog, dialog, -1, DG_MSG_CLICK); return true;
    case UserActionKind::key: {
        DGFilterCharMsgData data{static_cast<uint32_t>(action.value)};
        SendMessage(dialog, DG_MSG_FILTERCHAR, 0, reinterpret_cast<DGMessageData>(&data));
        return true;
    }
    case UserActionKind::resize: {
        DGGrowMsgData data{0, 0, 0};
        SendMessage(dialog, DG_MSG_GROW, 0, reinterpret_cast<DGMessageData>(&data));
        if (DialogState* state = detail::Dialog(dialog)) {
            state->clientWidth = static_cast<int16_t>(state->clientWidth + action.dx);
            state->clientHeight = static_cast<int16_t>(state->clientHeight + action.dy);
        }
        data = {1, action.dx, action.dy};
        SendMessage(dialog, DG_MSG_GROW, 0, reinterpret_cast<DGMessageData>(&data));
        data = {2, 0, 0};
        SendMessage(dialog, DG_MSG_GROW, 0, reinterpret_cast<DGMessageData>(&data));
        return true;
    }
    case UserActionKind::clickAt:
    case UserActionKind::keyAt: return detail::PerformWindowInput(action, dialog);
    case UserActionKind::chooseFile:
    case UserActionKind::chooseFolder:
    case UserActionKind::chooseColor:
    case UserActionKind::cancelChooser: return false;  // answered by the chooser that asks
    default: return PerformOnItem(action, dialog);
    }
}

}  // namespace

void SetActionObserver(ActionObserver observer) { Observer() = observer; }

bool PerformUserAction(const UserAction& action, int16_t front)
{
    const bool performed = Perform(action, front);
    ++detail::State().changes;  // an item may show the user's value without a call that logs it
    if (ActionObserver observer = Observer()) observer(action);
    return performed;
}

void RunUserActions()
{
    while (!Queue().empty()) {
        const UserActionKind kind = Queue().front().kind;
        if (kind == UserActionKind::chooseFile || kind == UserActionKind::chooseFolder ||
            kind == UserActionKind::chooseColor || kind == UserActionKind::cancelChooser)
            return;
        const UserAction action = *TakeUserAction();
        PerformUserAction(action, 0);
        detail::PumpMessages();
        SendIdleToAll();
    }
}

}  // namespace dg
