// The alert and the standard choosers as system dialog windows ("#32770") titled with their
// title, each running a modal loop of its own: the scripted user's waits pass inside it (so
// thread timers tick while it is open) before it is answered. While an alert is open it is
// also a modal dialog of the manager, its buttons and texts items like any dialog's, so that
// snapshots show it and the user's answer is a click on its button: the scripted user's own
// click, or the stand-in host's answer.
#include "platform/dg/DGAlert.h"

#include <algorithm>
#include <array>

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/DGTextWrap.h"
#include "platform/dg/DGUserAnswers.h"
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinWindow.h"

namespace dg::detail {

namespace {

constexpr wchar_t kSystemDialogClass[] = L"#32770";

// The window of a system dialog for the time it is open.
class SystemDialogWindow {
public:
    explicit SystemDialogWindow(const std::string& title) : window_(MakeWindow(kSystemDialogClass, title, 300, 120))
    {
        if (window_) win::ShowWindow(window_, win::SW_SHOW);
    }
    ~SystemDialogWindow()
    {
        if (window_) win::DestroyWindow(window_);
    }
    SystemDialogWindow(const SystemDialogWindow&) = delete;
    SystemDialogWindow& operator=(const SystemDialogWindow&) = delete;

private:
    win::HWND window_;
};

constexpr int16_t kMargin = 12, kGap = 8, kMinWidth = 300, kMaxTextWidth = 560, kMaxLines = 40;
constexpr int16_t kButtonWidth = 80, kMaxButtonWidth = 180, kButtonHeight = 24, kButtonPadding = 16;
constexpr int32_t kLargeFont = DG_IS_LARGE | DG_IS_BOLD, kSmallFont = DG_IS_LARGE;

int16_t TextWidth(const std::string& text, int32_t fontFlags)
{
    return DG::Utils::GetTextDimensions(GS::UniString::FromUtf8(text), fontFlags, 32767, 32767, 1.0, false).width;
}

// The text broken as the host wraps an alert's texts.
std::vector<std::string> WrappedLines(const std::string& text, int32_t fontFlags)
{
    return WrapText(text, fontFlags, kMaxTextWidth);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t index = 0; index < lines.size(); ++index) text += (index > 0 ? "\n" : "") + lines[index];
    return text;
}

// The alert as the manager's modal dialog for the time it is open: its buttons are items 1
// to 3 (an empty caption leaves its item hidden), a row at the bottom right; the large text
// (bold) and the small text are items 4 and 5 above them.
class AlertDialog {
public:
    AlertDialog(const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::array<std::string, 3>& buttons)
    {
        const std::vector<std::string> large = WrappedLines(largeText, kLargeFont);
        const std::vector<std::string> small = WrappedLines(smallText, kSmallFont);
        int16_t textWidth = 0;
        for (const std::string& line : large) textWidth = std::max(textWidth, TextWidth(line, kLargeFont));
        for (const std::string& line : small) textWidth = std::max(textWidth, TextWidth(line, kSmallFont));
        std::array<int16_t, 3> buttonWidths{};
        int16_t rowWidth = 0;
        for (size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index].empty()) continue;
            buttonWidths[index] = static_cast<int16_t>(
                std::clamp(TextWidth(buttons[index], 0) + kButtonPadding, int{kButtonWidth}, int{kMaxButtonWidth}));
            rowWidth = static_cast<int16_t>(rowWidth + (rowWidth > 0 ? kGap : 0) + buttonWidths[index]);
        }
        // A text too long for the screen is cut, as a window no taller than it would cut it.
        const int16_t largeHeight =
            static_cast<int16_t>(std::min<size_t>(large.size(), kMaxLines) * DG::Utils::LineHeight(kLargeFont));
        const int16_t smallHeight =
            smallText.empty()
                ? 0
                : static_cast<int16_t>(std::min<size_t>(small.size(), kMaxLines) * DG::Utils::LineHeight(kSmallFont));
        const int16_t width = std::max<int16_t>(
            kMinWidth, static_cast<int16_t>(std::max(std::min(textWidth, kMaxTextWidth), rowWidth) + 2 * kMargin));
        const int16_t buttonTop =
            static_cast<int16_t>(kMargin + largeHeight + (smallHeight > 0 ? kGap + smallHeight : 0) + 2 * kGap);
        const int16_t height = static_cast<int16_t>(buttonTop + kButtonHeight + kMargin);

        auto dialog = std::make_unique<DialogState>();
        dialog->id = TakeDialogId();
        dialog->kind = DialogKind::modal;
        dialog->title = title;
        dialog->clientWidth = width;
        dialog->clientHeight = height;
        dialog->visible = true;
        dialog->initialised = true;
        int16_t left = static_cast<int16_t>(width - kMargin - rowWidth);
        for (size_t index = 0; index < buttons.size(); ++index) {
            ItemState& button = Add(*dialog, DG_ITM_BUTTON, buttons[index], 0);
            button.visible = !buttons[index].empty();
            button.rect = {left, buttonTop, static_cast<int16_t>(left + buttonWidths[index]),
                           static_cast<int16_t>(buttonTop + kButtonHeight)};
            if (button.visible) left = static_cast<int16_t>(left + buttonWidths[index] + kGap);
        }
        ItemState& largeItem = Add(*dialog, DG_ITM_STATICTEXT, Joined(large), kLargeFont);
        largeItem.rect = {kMargin, kMargin, static_cast<int16_t>(width - kMargin),
                          static_cast<int16_t>(kMargin + largeHeight)};
        const int16_t smallTop = static_cast<int16_t>(largeItem.rect.bottom + kGap);
        ItemState& smallItem = Add(*dialog, DG_ITM_STATICTEXT, Joined(small), kSmallFont);
        smallItem.visible = smallHeight > 0;
        smallItem.rect = {kMargin, smallTop, static_cast<int16_t>(width - kMargin),
                          static_cast<int16_t>(smallTop + smallHeight)};
        dialog->window = MakeWindow(kSystemDialogClass, title, width, height);
        if (dialog->window) win::ShowWindow(dialog->window, win::SW_SHOW);
        id_ = dialog->id;
        State().dialogs.push_back(std::move(dialog));
    }
    ~AlertDialog() { CloseDialog(id_); }
    AlertDialog(const AlertDialog&) = delete;
    AlertDialog& operator=(const AlertDialog&) = delete;

    int16_t Id() const { return id_; }

private:
    static ItemState& Add(DialogState& dialog, int16_t type, const std::string& text, int32_t fontFlags)
    {
        ItemState& item = dialog.items.emplace_back();
        item.id = static_cast<int16_t>(dialog.items.size());
        item.type = type;
        item.text = text;
        item.fontFlags = fontFlags;
        item.visible = true;
        return item;
    }

    int16_t id_ = 0;
};

// The user's waits while the dialog is up, then one turn of its loop.
void LetTimePass()
{
    PumpMessages();
    while (std::optional<UserAction> wait = TakeUserActionOf(UserActionKind::wait)) PerformUserAction(*wait, 0);
}

// The scripted user's click on one of the alert's shown buttons (by its number or caption),
// when that is the user's next action and names no other dialog: the button, taken from the
// queue; 0 otherwise.
int16_t TakeButtonClick(int16_t dialogId, const std::string& title)
{
    const UserAction* next = FrontUserAction();
    if (!next || next->kind != UserActionKind::click || (!next->dialog.empty() && next->dialog != title) ||
        (next->dialogId != 0 && next->dialogId != dialogId))
        return 0;
    for (int16_t button = 1; button <= 3; ++button) {
        const ItemState* item = FindItem(dialogId, button);
        if (!item || !item->visible) continue;
        if (next->item == button || (next->item == 0 && next->itemText == item->text)) {
            TakeUserAction();
            return button;
        }
    }
    return 0;
}

}  // namespace

std::optional<UserAction> RunChooser(const std::string& title, UserActionKind answerKind)
{
    // A script's answer, queued before, is taken as in the scripted mode; a person answers the
    // chooser's window only when none is queued.
    const UserAction* const queued = FrontUserAction();
    const bool answerQueued = queued && (queued->kind == UserActionKind::cancelChooser || queued->kind == answerKind);
    if (WindowedModeOn() && !answerQueued) return RunChooserWindow(title, answerKind);
    SystemDialogWindow window(title);
    LetTimePass();
    if (TakeUserActionOf(UserActionKind::cancelChooser)) return std::nullopt;
    return TakeUserActionOf(answerKind);
}

}  // namespace dg::detail

int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3)
{
    using namespace dg::detail;
    AlertDialog dialog(title, largeText, smallText, {button1, button2, button3});
    LetTimePass();
    dg::AlertRequest request{kind, title, largeText, smallText, {button1, button2, button3}, 0};
    request.clicked = TakeButtonClick(dialog.Id(), title);
    // A person answers when they will.
    while (request.clicked == 0 && dg::WindowedModeOn()) {
        dg::WaitForPerson();
        request.clicked = TakeButtonClick(dialog.Id(), title);
    }
    auto* const answerOf = dg::InstalledUserAnswers().alert;
    const int16_t answer = answerOf ? answerOf(request) : request.clicked;
    if (answer >= 1 && answer <= 3) {
        // The answer is the user's click on that button, seen while the alert is still up.
        dg::UserAction click;
        click.kind = dg::UserActionKind::click;
        click.item = answer;
        dg::PerformUserAction(click, dialog.Id());
    }
    return answer;
}
