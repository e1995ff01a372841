// The in-place edit of a tree row's label: found from the tree view whose node is being
// edited, its typed text and selection kept here until it ends, and drawn over the row.
#include "platform/dg/DGWindowedLabelEdit.h"

#include <algorithm>
#include <utility>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGTreeRowLayout.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedEditKeys.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

constexpr int64_t kNever = -kDoubleClickMilliseconds - 1;

struct LabelEdit {
    int16_t windowDialog = 0, dialog = 0, item = 0;  // 0: none open
    int32_t node = DG_TVI_NONE;
    std::string label;  // as it was when the edit began
    EditingText edit;
    int32_t scroll = 0;
    int64_t pressTime = kNever;
    int32_t pressAt = -1;
    bool held = false;                     // pressed, and not let go yet
    int32_t wordStart = -1, wordEnd = -1;  // the word a double press selected
};

LabelEdit& Open()
{
    static LabelEdit open;
    return open;
}

// The last click on a tree's row, which a click soon after on the same row makes a double click.
struct RowClick {
    int16_t dialog = 0, item = 0;
    int32_t node = DG_TVI_NONE;
    int64_t time = kNever;
};

RowClick& LastRowClick()
{
    static RowClick last;
    return last;
}

// A slow second click's label edit, which begins once the double-click time has passed
// without another press (that one would make it a double click).
struct PendingBegin {
    int16_t windowDialog = 0, dialog = 0, item = 0;  // 0: none
    int32_t node = DG_TVI_NONE;
    int64_t due = 0;
};

PendingBegin& Pending()
{
    static PendingBegin pending;
    return pending;
}

// The open label edit, brought up to date with the trees: a node whose edit began since is
// the edit's, with its whole label selected; none when no shown tree edits a label.
LabelEdit* Current()
{
    LabelEdit& open = Open();
    for (const auto& dialog : State().dialogs)
        for (const ItemState& item : dialog->items) {
            HitItem box;
            if (!item.tree || item.tree->edited == DG_TVI_NONE || !ItemBox(dialog->id, item.id, box)) continue;
            const int32_t node = item.tree->edited;
            if (open.dialog != dialog->id || open.item != item.id || open.node != node) {
                open = LabelEdit{};
                open.windowDialog = WindowDialogOf(dialog->id);
                open.dialog = dialog->id;
                open.item = item.id;
                open.node = node;
                open.label = item.tree->Node(node)->text;
                open.edit = {open.label, 0, CharacterCount(open.label)};
            }
            return &open;
        }
    open = LabelEdit{};
    return nullptr;
}

LabelEdit* CurrentIn(const DialogState& window)
{
    LabelEdit* open = Current();
    return open && open->windowDialog == window.id ? open : nullptr;
}

// The edit over the row in the window's client area, with where its text begins; false when
// the row is not shown.
struct Place {
    Box edit;
    int32_t textX = 0, textY = 0, fontFlags = 0;
};

bool PlaceOf(const LabelEdit& open, Place& place)
{
    HitItem tree;
    const ItemState* item = FindItem(open.dialog, open.item);
    if (!item || !item->tree || !ItemBox(open.dialog, open.item, tree)) return false;
    const std::vector<int32_t> rows = item->tree->ShownRows();
    const auto row = std::find(rows.begin(), rows.end(), open.node);
    const int32_t shownRow = static_cast<int32_t>(row - rows.begin()) - std::max(item->tree->scrollRow, 0);
    if (row == rows.end() || shownRow < 0) return false;
    const int32_t height = TreeRowHeight(*item), top = tree.top + 1 + shownRow * height;
    if (top + height > tree.bottom) return false;
    const int32_t left = TreeRowLayout(*item, open.node, {tree.left, tree.top, tree.right, tree.bottom}, top).textLeft;
    place.edit = {left - 2, top, tree.right - 1, top + height};
    place.fontFlags = item->fontFlags;
    place.textX = left - open.scroll;
    place.textY = top + (height - DG::Utils::LineHeight(item->fontFlags)) / 2;
    return true;
}

// Ends the edit with the text: the scripted user's label edit of the node being edited.
void End(std::string text)
{
    const LabelEdit open = Open();
    Open() = LabelEdit{};
    UserAction label;
    label.kind = UserActionKind::editLabel;
    label.dialogId = open.dialog;
    label.item = open.item;
    label.value = DG_TVI_NONE;
    label.text = std::move(text);
    PerformUserAction(label, open.windowDialog);
    MarkForRedraw(open.windowDialog);
}

}  // namespace

void NoteTreeClick(const DialogState& window, const HitItem& hit, const ItemState& item, int32_t x, int32_t y)
{
    if (!item.tree) return;
    const TreeViewState& tree = *item.tree;
    const int32_t height = TreeRowHeight(item);
    const std::vector<int32_t> rows = tree.ShownRows();
    const int32_t shownRow = (y - hit.top - 1) / height;
    const size_t row = static_cast<size_t>(std::max(tree.scrollRow, 0) + shownRow);
    if (y - hit.top - 1 < 0 || row >= rows.size()) return;
    const int32_t node = rows[row];
    RowClick& last = LastRowClick();
    const int64_t now = win::NowMilliseconds();
    const bool quick = last.dialog == hit.dialog && last.item == hit.item && last.node == node &&
                       now - last.time <= kDoubleClickMilliseconds;
    last = quick ? RowClick{} : RowClick{hit.dialog, hit.item, node, now};
    const int32_t left =
        TreeRowLayout(item, node, {hit.left, hit.top, hit.right, hit.bottom}, hit.top + 1 + shownRow * height).textLeft;
    const bool onLabel = x >= left && x < left + TextWidth(tree.Node(node)->text, item.fontFlags) + kInset;
    if (!quick && onLabel && DGTreeViewGetSelectedItems(hit.dialog, hit.item) == std::vector<int32_t>{node})
        Pending() = {window.id, hit.dialog, hit.item, node, now + kDoubleClickMilliseconds};
}

void BeginDueLabelEdit()
{
    const PendingBegin pending = Pending();
    if (pending.dialog == 0 || win::NowMilliseconds() < pending.due) return;
    Pending() = PendingBegin{};
    const DialogState* window = FindDialog(pending.windowDialog);
    if (!window || !FindTree(pending.dialog, pending.item) ||
        DGTreeViewGetSelectedItems(pending.dialog, pending.item) != std::vector<int32_t>{pending.node})
        return;
    // The tree takes the keyboard, so that the handlers leave the edit's keys to it.
    UserAction focus;
    focus.kind = UserActionKind::focus;
    focus.dialogId = pending.dialog;
    focus.item = pending.item;
    PerformUserAction(focus, window->id);
    if (FindTree(pending.dialog, pending.item)) DGTreeViewEditItem(pending.dialog, pending.item, pending.node);
    MarkForRedraw(pending.windowDialog);
}

bool PressLabelEdit(const DialogState& window, int32_t x, int32_t y)
{
    Pending() = PendingBegin{};  // a press before the label edit began: a double click, or elsewhere
    LabelEdit* open = Current();
    if (!open) return false;
    Place place;
    if (open->windowDialog != window.id || !PlaceOf(*open, place) || x < place.edit.left || x >= place.edit.right ||
        y < place.edit.top || y >= place.edit.bottom) {
        End(open->edit.text);
        return false;
    }
    const int32_t at = NearestBoundary(open->edit.text, place.fontFlags, x - place.textX);
    const int64_t now = win::NowMilliseconds();
    const bool shift = (HeldKeyModifiers() & DG::Key::Shift) != 0;
    if (!shift && at == open->pressAt && now - open->pressTime <= kDoubleClickMilliseconds) {
        SelectWord(open->edit, at);
        open->pressTime = now;  // a third quick press keeps the word
        open->wordStart = open->edit.Start();
        open->wordEnd = open->edit.End();
    } else {
        MoveCaret(open->edit, at, shift);
        open->pressTime = now;
        open->pressAt = at;
        open->wordStart = open->wordEnd = -1;
    }
    open->held = true;
    MarkForRedraw(window.id);
    return true;
}

bool DragLabelEdit(const DialogState& window, int32_t x)
{
    LabelEdit* open = CurrentIn(window);
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    if (open && mouse.button == 0) open->held = false;
    Place place;
    if (!open || !open->held || !PlaceOf(*open, place)) return false;
    const int32_t at = NearestBoundary(open->edit.text, place.fontFlags, x - place.textX);
    // The hand shaking within a double-pressed word keeps the word.
    if (at == open->edit.caret || (at >= open->wordStart && at <= open->wordEnd)) return true;
    MoveCaret(open->edit, at, true);
    MarkForRedraw(window.id);
    return true;
}

bool TypeIntoLabelEdit(const DialogState& window, uint32_t character)
{
    LabelEdit* open = CurrentIn(window);
    if (!open) return false;
    const std::string typed = TypedText(character);
    if (typed.empty()) return true;
    ReplaceSelection(open->edit, typed);
    MarkForRedraw(window.id);
    return true;
}

bool KeyIntoLabelEdit(const DialogState& window, win::WPARAM key)
{
    LabelEdit* open = CurrentIn(window);
    if (!open) return false;
    const int32_t modifiers = HeldKeyModifiers();
    const bool control = (modifiers & DG::Key::Ctrl) != 0, shift = (modifiers & DG::Key::Shift) != 0;
    // Return and Escape end the edit, once no handler took them; Return has no code of its own.
    const bool ends = key == win::VK_RETURN || key == win::VK_ESCAPE;
    const EditKey editKey = key == win::VK_ESCAPE   ? EditKey{true, true, {DG::Key::Escape, 0}}
                            : key == win::VK_RETURN ? EditKey{true, false, {}}
                                                    : EditKeyOf(key, control, false);
    if (!editKey.edits) return true;  // the edit keeps the keyboard while it is open
    // The handlers see the key first, with the tree focused as while the person began it.
    int16_t focusDialog = 0, focusItem = 0;
    if (!DGGetRealFocus(&focusDialog, &focusItem) || focusDialog != open->dialog || focusItem != open->item)
        DGSetFocus(open->dialog, open->item);
    const bool taken = OfferToKeyboardHandlers(editKey);
    MarkForRedraw(window.id);
    if (taken || !(open = CurrentIn(window))) return true;
    if (ends) {
        End(key == win::VK_RETURN ? open->edit.text : open->label);
        return true;
    }
    ApplyEditKey(open->edit, key, shift, control, false, FindItem(open->dialog, open->item)->fontFlags);
    return true;
}

void PaintLabelEdit(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown)
{
    LabelEdit* open = Current();
    Place place;
    if (!open || open->dialog != dialogId || open->item != item.id || !PlaceOf(*open, place)) return;
    const Box clip{std::max(place.edit.left, std::max(shown.left, box.left + 1)), std::max(place.edit.top, shown.top),
                   std::min(place.edit.right, shown.right), std::min(place.edit.bottom, shown.bottom)};
    canvas.Fill(clip, kWhite);
    canvas.Frame(place.edit, kPressedFrame);
    const Box inside{clip.left + 1, clip.top + 1, clip.right - 1, clip.bottom - 1};
    const int32_t room = std::max(place.edit.Width() - 4, 1);
    open->scroll = ScrollToShow(open->scroll, TextWidth(Prefix(open->edit.text, open->edit.caret), place.fontFlags),
                                TextWidth(open->edit.text, place.fontFlags), room);
    PlaceOf(*open, place);
    PaintEditingLine(canvas, open->edit, 0, open->edit.text, place.fontFlags, place.textX, place.textY, inside, kText);
}

}  // namespace dg::detail
