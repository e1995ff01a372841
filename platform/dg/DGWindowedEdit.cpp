// The focused edit in the windowed mode: the caret and selection read from and kept in the
// dialog manager's selection of the edit (with the end that moves, which it does not keep),
// presses and drags placing them, editing keys and typed characters changing the text through
// the scripted user's typing, and the edit drawn with them for its window.
#include "platform/dg/DGWindowedEdit.h"

#include <algorithm>
#include <sstream>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGPictureControls.h"
#include "platform/dg/DGWindowedEditKeys.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

// The edit the person last worked in: which end of its selection moves, how far its text is
// scrolled, and its last press, which a quick second one at the same boundary makes a word
// selection.
struct View {
    int16_t dialog = 0, item = 0;
    int32_t anchor = 0, caret = 0;
    int32_t scroll = 0, firstLine = 0;  // pixels along one line; lines of several
    int64_t pressTime = -kDoubleClickMilliseconds - 1;
    int32_t pressAt = -1;
    int32_t wordStart = -1, wordEnd = -1;  // the word a double click selected
};

View& TheView()
{
    static View view;
    return view;
}

View& ViewOf(int16_t dialog, int16_t item)
{
    View& view = TheView();
    if (view.dialog != dialog || view.item != item) view = View{dialog, item};
    return view;
}

bool IsMultiLine(const ItemState& item)
{
    const int16_t kind = EditKind(item.variant);
    return kind == DG_ET_MULTILINE || kind == DG_ET_MULTILINEWRAP;
}

// What the person edits: a number edit's text while it reads as its value (so that "1." stays
// as typed), else what it shows of its value.
std::string EditedText(const ItemState& item)
{
    const int16_t kind = EditKind(item.variant);
    if (!IsNumberKind(kind)) return item.text;
    std::istringstream typed(item.text);
    double value = 0.0;
    if (typed >> value && std::clamp(value, item.minimum, item.maximum) == item.value) return item.text;
    return NumberText(item, kind);
}

// A number edit the person begins to edit holds the text it shows, as the host's edit
// control does, so that its selection (kept within its text) can stand anywhere in it.
void HoldShownText(int16_t dialog, int16_t item)
{
    ItemState* state = Item(dialog, item);
    if (state && state->text != EditedText(*state)) state->text = EditedText(*state);
}

EditingText Read(int16_t dialog, const ItemState& item)
{
    EditingText edit{EditedText(item)};
    int32_t start = 0, end = 0;
    DGEditTextGetSelection(dialog, item.id, &start, &end);
    const int32_t count = CharacterCount(edit.text);
    start = std::clamp(start, 0, count);
    end = std::clamp(end, start, count);
    const View& view = TheView();
    const bool known = view.dialog == dialog && view.item == item.id && std::min(view.anchor, view.caret) == start &&
                       std::max(view.anchor, view.caret) == end;
    edit.anchor = known ? view.anchor : start;
    edit.caret = known ? view.caret : end;
    return edit;
}

void Keep(int16_t dialog, int16_t item, const EditingText& edit)
{
    View& view = ViewOf(dialog, item);
    view.anchor = edit.anchor;
    view.caret = edit.caret;
    DGEditTextSetSelection(dialog, item, edit.Start(), edit.End());
}

// A changed text reaches the edit as the scripted user's typing (its change message and the
// edit's undo); the caret then stands where the edit left it.
void Commit(const DialogState& window, int16_t dialog, const ItemState& item, const EditingText& edit)
{
    const int16_t id = item.id;
    if (edit.text != EditedText(item)) {
        UserAction type;
        type.kind = UserActionKind::typeText;
        type.dialogId = dialog;
        type.item = id;
        type.text = edit.text;
        PerformUserAction(type, window.id);
    }
    if (FindItem(dialog, id)) Keep(dialog, id, edit);
    MarkForRedraw(window.id);
}

// Where the edit's lines begin in its window: the first line's top left (a single line
// centred in the edit, scrolled along), and how many lines fit.
struct Layout {
    int32_t x = 0, y = 0, line = 0, lines = 1;
};

Layout LayoutOf(const ItemState& item, const Box& box, const View& view)
{
    Layout layout;
    layout.line = DG::Utils::LineHeight(item.fontFlags);
    if (IsMultiLine(item)) {
        layout.x = box.left + kInset;
        layout.y = box.top + 2;
        layout.lines = std::max((box.Height() - 4) / std::max(layout.line, 1), 1);
        return layout;
    }
    layout.x = box.left + kInset - view.scroll;
    layout.y = box.top + 1 + (box.Height() - 2 - layout.line) / 2;
    return layout;
}

std::string LineText(const std::string& text, int32_t line)
{
    const size_t from = ByteOfCharacter(text, LineStart(text, line));
    return text.substr(from, ByteOfCharacter(text, LineEnd(text, line)) - from);
}

// The character boundary nearest the point of the window.
int32_t BoundaryAt(const ItemState& item, const EditingText& edit, const HitItem& hit, int32_t x, int32_t y)
{
    const View& view = TheView();
    const Layout layout = LayoutOf(item, {hit.left, hit.top, hit.right, hit.bottom}, view);
    if (!IsMultiLine(item)) return NearestBoundary(edit.text, item.fontFlags, x - layout.x);
    const int32_t below = y - layout.y;
    const int32_t line =
        std::clamp(view.firstLine + (below < 0 ? -1 : below / std::max(layout.line, 1)), 0, LineCount(edit.text) - 1);
    return LineStart(edit.text, line) + NearestBoundary(LineText(edit.text, line), item.fontFlags, x - layout.x);
}

const ItemState* PressedEdit(const DialogState& window, const HitItem& hit, int16_t& dialog)
{
    const ItemState* edit = FocusedEdit(window.id, dialog);
    return edit && dialog == hit.dialog && edit->id == hit.item ? edit : nullptr;
}

bool Editable(const ItemState* state)
{
    return state && state->type == DG_ITM_EDITTEXT && state->enabled && !(state->variant & DG_ET_READONLY);
}

}  // namespace

const ItemState* FocusedEdit(int16_t windowDialog, int16_t& dialog)
{
    int16_t item = 0;
    if (!DGGetRealFocus(&dialog, &item) || WindowDialogOf(dialog) != windowDialog) return nullptr;
    const ItemState* state = FindItem(dialog, item);
    return Editable(state) ? state : nullptr;
}

bool IsFocusedEdit(int16_t dialogId, int16_t item)
{
    int16_t dialog = 0, focused = 0;
    return DGGetRealFocus(&dialog, &focused) && dialog == dialogId && focused == item &&
           Editable(FindItem(dialogId, item));
}

bool IsEditable(const ItemState& item) { return Editable(&item); }

void SelectWholeEdit(int16_t dialogId, int16_t item)
{
    HoldShownText(dialogId, item);
    const ItemState* state = FindItem(dialogId, item);
    if (!state) return;
    EditingText edit{EditedText(*state)};
    edit.anchor = 0;
    edit.caret = CharacterCount(edit.text);
    Keep(dialogId, item, edit);
}

void PressFocusedEdit(const DialogState& window, const HitItem& hit, int32_t x, int32_t y)
{
    int16_t dialog = 0;
    const ItemState* item = PressedEdit(window, hit, dialog);
    if (!item) return;
    HoldShownText(dialog, item->id);
    EditingText edit = Read(dialog, *item);
    const int32_t at = BoundaryAt(*item, edit, hit, x, y);
    View& view = ViewOf(dialog, item->id);
    const int64_t now = win::NowMilliseconds();
    const bool shift = (HeldKeyModifiers() & DG::Key::Shift) != 0;
    if (!shift && at == view.pressAt && now - view.pressTime <= kDoubleClickMilliseconds) {
        SelectWord(edit, at);
        view.pressTime = now;  // a third quick press keeps the word
        view.wordStart = edit.Start();
        view.wordEnd = edit.End();
    } else {
        MoveCaret(edit, at, shift);
        view.pressTime = now;
        view.pressAt = at;
        view.wordStart = view.wordEnd = -1;
    }
    Keep(dialog, item->id, edit);
    MarkForRedraw(window.id);
}

void DragFocusedEdit(const DialogState& window, const HitItem& hit, int32_t x, int32_t y)
{
    int16_t dialog = 0;
    const ItemState* item = PressedEdit(window, hit, dialog);
    if (!item) return;
    EditingText edit = Read(dialog, *item);
    const int32_t at = BoundaryAt(*item, edit, hit, x, y);
    const View& view = TheView();
    // The hand shaking within a double-clicked word keeps the word.
    if (at == edit.caret || (at >= view.wordStart && at <= view.wordEnd)) return;
    MoveCaret(edit, at, true);
    Keep(dialog, item->id, edit);
    MarkForRedraw(window.id);
}

bool TypeIntoFocusedEdit(const DialogState& window, uint32_t character)
{
    int16_t dialog = 0;
    const ItemState* item = FocusedEdit(window.id, dialog);
    if (!item) return false;
    const int16_t id = item->id;
    DGFilterCharMsgData data{character};
    if (SendMessage(dialog, DG_MSG_FILTERCHAR, id, reinterpret_cast<DGMessageData>(&data)) != 0) return true;
    item = FindItem(dialog, id);
    if (!Editable(item)) return true;
    HoldShownText(dialog, id);
    EditingText edit = Read(dialog, *item);
    const std::string typed = TypedText(character);
    if (typed.empty()) return true;
    ReplaceSelection(edit, typed);
    Commit(window, dialog, *item, edit);
    return true;
}

bool KeyIntoFocusedEdit(const DialogState& window, win::WPARAM key)
{
    int16_t dialog = 0;
    const ItemState* item = FocusedEdit(window.id, dialog);
    const int32_t modifiers = HeldKeyModifiers();
    const bool control = (modifiers & DG::Key::Ctrl) != 0, shift = (modifiers & DG::Key::Shift) != 0;
    if (!item) return false;
    const EditKey editKey = EditKeyOf(key, control, IsMultiLine(*item));
    if (!editKey.edits) return false;
    const int16_t id = item->id;
    // The add-on's handlers see the key first; the edit takes only what none of them took.
    if (OfferToKeyboardHandlers(editKey)) {
        MarkForRedraw(window.id);
        return true;
    }
    item = FindItem(dialog, id);
    if (!Editable(item)) return true;
    HoldShownText(dialog, id);
    EditingText edit = Read(dialog, *item);
    ApplyEditKey(edit, key, shift, control, IsMultiLine(*item), item->fontFlags);
    Commit(window, dialog, *item, edit);
    return true;
}

void PaintFocusedEdit(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown,
                      uint32_t textColour)
{
    if (item.various) {  // it shows its various text until the person types
        PaintEdit(canvas, item, box, shown, textColour);
        return;
    }
    canvas.Fill(shown, kWhite);
    if (!(item.variant & DG_ET_NOFRAME)) canvas.Frame(box, kFrame);
    const Box inside{std::max(box.left + 1, shown.left), std::max(box.top + 1, shown.top),
                     std::min(box.right - 1, shown.right), std::min(box.bottom - 1, shown.bottom)};
    const EditingText edit = Read(dialogId, item);
    View& view = ViewOf(dialogId, item.id);
    const int32_t caretLine = LineOf(edit.text, edit.caret);
    if (IsMultiLine(item)) {
        const Layout layout = LayoutOf(item, box, view);
        view.firstLine = std::clamp(view.firstLine, std::max(caretLine - layout.lines + 1, 0), caretLine);
        for (int32_t line = view.firstLine, y = layout.y; line < LineCount(edit.text) && y < box.bottom;
             ++line, y += layout.line)
            PaintEditingLine(canvas, edit, LineStart(edit.text, line), LineText(edit.text, line), item.fontFlags,
                             layout.x, y, inside, textColour);
        return;
    }
    const int32_t caretX = TextWidth(Prefix(edit.text, edit.caret), item.fontFlags);
    // An edit that reaches beyond its dialog's edge scrolls within the part that shows.
    const int32_t room = std::max(std::min(box.right, shown.right) - box.left - 2 * kInset, 1);
    view.scroll = ScrollToShow(view.scroll, caretX, TextWidth(edit.text, item.fontFlags), room);
    const Layout layout = LayoutOf(item, box, view);
    PaintEditingLine(canvas, edit, 0, edit.text, item.fontFlags, layout.x, layout.y, inside, textColour);
}

}  // namespace dg::detail
