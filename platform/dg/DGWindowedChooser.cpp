// The standard choosers (file, folder, colour) as a person answers them in the windowed
// mode: a small modal dialog of the manager, titled as the chooser, with an edit for the
// answer and its "OK" and "Cancel" buttons; it draws and takes input like every dialog.
#include <memory>
#include <sstream>

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinFiles.h"

namespace dg::detail {

namespace {

constexpr wchar_t kChooserClass[] = L"#32770";
constexpr int16_t kOk = 1, kCancel = 2, kPrompt = 3, kEdit = 4;
constexpr int16_t kWidth = 520, kHeight = 104, kMargin = 12, kButtonWidth = 80, kRowHeight = 24;

void AddItem(DialogState& dialog, int16_t type, const std::string& text, DGRect rect)
{
    ItemState& item = dialog.items.emplace_back();
    item.id = static_cast<int16_t>(dialog.items.size());
    item.type = type;
    item.text = text;
    item.rect = rect;
    item.visible = true;
}

std::string Prompt(UserActionKind kind)
{
    switch (kind) {
    case UserActionKind::chooseFolder: return "Folder:";
    case UserActionKind::chooseColor: return "Colour (red green blue, 0 to 255):";
    default: return "File:";
    }
}

int16_t OpenChooser(const std::string& title, UserActionKind kind)
{
    auto dialog = std::make_unique<DialogState>();
    dialog->id = TakeDialogId();
    dialog->kind = DialogKind::modal;
    dialog->title = title;
    dialog->clientWidth = kWidth;
    dialog->clientHeight = kHeight;
    dialog->visible = true;
    dialog->initialised = true;
    const int16_t buttonsTop = kHeight - kMargin - kRowHeight;
    AddItem(
        *dialog, DG_ITM_BUTTON, "OK",
        {kWidth - 2 * (kMargin + kButtonWidth), buttonsTop, kWidth - 2 * kMargin - kButtonWidth, kHeight - kMargin});
    AddItem(*dialog, DG_ITM_BUTTON, "Cancel",
            {kWidth - kMargin - kButtonWidth, buttonsTop, kWidth - kMargin, kHeight - kMargin});
    AddItem(*dialog, DG_ITM_STATICTEXT, Prompt(kind), {kMargin, kMargin, kWidth - kMargin, kMargin + 16});
    AddItem(*dialog, DG_ITM_EDITTEXT, "", {kMargin, kMargin + 18, kWidth - kMargin, kMargin + 18 + kRowHeight});
    dialog->window = MakeWindow(kChooserClass, title, kWidth, kHeight);
    const int16_t id = dialog->id;
    State().dialogs.push_back(std::move(dialog));
    DGSetFocus(id, kEdit);
    return id;
}

// The answer the edit holds; none when it holds no answer of the kind.
std::optional<UserAction> Answer(const std::string& typed, UserActionKind kind)
{
    UserAction answer;
    answer.kind = kind;
    if (kind == UserActionKind::chooseColor) {
        std::istringstream channels(typed);
        int red = 0, green = 0, blue = 0;
        if (!(channels >> red >> green >> blue) || red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 ||
            blue > 255)
            return std::nullopt;
        answer.color[0] = static_cast<uint16_t>(red * 257);
        answer.color[1] = static_cast<uint16_t>(green * 257);
        answer.color[2] = static_cast<uint16_t>(blue * 257);
        return answer;
    }
    if (typed.empty()) return std::nullopt;
    // A path of this system is named as the host's file dialog names it.
    answer.text = typed.front() == '/' ? win::FromHostPath(typed) : typed;
    return answer;
}

}  // namespace

std::optional<UserAction> RunChooserWindow(const std::string& title, UserActionKind answerKind)
{
    const int16_t id = OpenChooser(title, answerKind);
    std::optional<UserAction> answer;
    while (FindDialog(id)) {
        WaitForPerson();
        const UserAction* next = FrontUserAction();
        if (!next || next->kind != UserActionKind::click || next->dialogId != id) continue;
        const int16_t button = next->item;
        TakeUserAction();
        if (button == kCancel) break;
        if (button != kOk) continue;
        answer = Answer(FindItem(id, kEdit)->text, answerKind);
        if (answer) break;  // an edit without an answer of the kind keeps the chooser up
    }
    CloseDialog(id);
    return answer;
}

}  // namespace dg::detail
