// The alert and the standard choosers as system dialog windows ("#32770") titled with their
// title, each running a modal loop of its own: the scripted user's waits pass inside it (so
// thread timers tick while it is open) before it is answered.
#include "platform/dg/DGAlert.h"

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/host/AddOnInterface.h"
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

// The user's waits while the dialog is up, then one turn of its loop.
void LetTimePass()
{
    PumpMessages();
    while (std::optional<UserAction> wait = TakeUserActionOf(UserActionKind::wait)) PerformUserAction(*wait, 0);
}

}  // namespace

std::optional<UserAction> RunChooser(const std::string& title, UserActionKind answerKind)
{
    SystemDialogWindow window(title);
    LetTimePass();
    if (TakeUserActionOf(UserActionKind::cancelChooser)) return std::nullopt;
    return TakeUserActionOf(answerKind);
}

}  // namespace dg::detail

int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3)
{
    dg::detail::SystemDialogWindow window(title);
    dg::detail::LetTimePass();
    auto* function = HostFunctions().alert;
    return function ? function(kind, title, largeText, smallText, button1, button2, button3) : 0;
}
