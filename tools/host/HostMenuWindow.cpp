// The interactive mode's menu window, a palette of the stand-in dialog manager, so that it is
// drawn and clicked like the add-on's own windows.
#include "tools/host/HostMenuWindow.h"

#include <algorithm>

#include "platform/dg/DGDialogs.h"
#include "platform/standin/HostRegistrations.h"

namespace tessaline_host {

namespace {

// Items are 240 - 2 * 8 = 224 wide, and a button row advances the layout by 24 + 4 = 28.
constexpr int16_t kWidth = 240, kMargin = 8, kRowHeight = 24, kGap = 4, kTitleHeight = 18;
const std::array<uint8_t, 16> kMenuWindowGuid = {0x54, 0x53, 0x4C, 0x48, 0x6F, 0x73, 0x74, 0x4D,
                                                 0x65, 0x6E, 0x75, 0x73, 0x00, 0x00, 0x00, 0x01};

int16_t AddItem(int16_t dialog, int16_t type, int16_t top, int16_t height, const std::string& text)
{
    const int16_t item = DGAppendDialogItem(dialog, type, 0, 0, kMargin, top, kWidth - 2 * kMargin, height);
    DGSetItemText(dialog, item, GS::UniString::FromUtf8(text));
    DGShowItem(dialog, item);
    return item;
}

}  // namespace

// "Open^32" becomes "Open". Without a "^" find gives npos and substr keeps the whole text.
std::string ShownMenuText(const std::string& text) { return text.substr(0, text.find('^')); }

HostMenuWindow::HostMenuWindow()
{
    // The dialog carries this object's address as its user data, so the object must stay in place
    // while the dialog is open; the deleted copy operations help keep it so.
    dialog_ = DGCreateBlankDockablePalette(kWidth, kMargin, 0, 0, 0, 0, &Callback, reinterpret_cast<intptr_t>(this),
                                           kMenuWindowGuid);
    DGSetDialogTitle(dialog_, GS::UniString::FromUtf8("Tessaline Host"));
    int16_t top = kMargin;
    std::string previousTitle;
    for (const host::MenuRecord& menu : host::HostRegistrations::Get().Menus()) {
        // `first` counts the title texts that stand before the commands in menu.texts: with two of
        // them the heading reads "A > B", with none the buttons follow without a heading.
        const size_t first = host::FirstItemText(menu);
        std::string title = first > 0 ? ShownMenuText(menu.texts[0]) : std::string();
        if (first == 2) title += " > " + ShownMenuText(menu.texts[1]);
        // Commands of one menu registered one by one stand under one title.
        if (title != previousTitle && top > kMargin) top = static_cast<int16_t>(top + kGap);
        if (!title.empty() && title != previousTitle) {
            AddItem(dialog_, DG_ITM_STATICTEXT, top, kTitleHeight, title);
            top = static_cast<int16_t>(top + kTitleHeight + kGap);
        }
        previousTitle = title;
        // Item numbers start at 1, as in a MenuChoice from the command line, hence the - 1: with
        // one title text, item 1 is texts[1].
        for (int32_t index = 1; index <= host::ItemCount(menu); ++index) {
            const int16_t button = AddItem(dialog_, DG_ITM_BUTTON, top, kRowHeight,
                                           ShownMenuText(menu.texts[first + static_cast<size_t>(index) - 1]));
            commands_[button] = MenuChoice{menu.menuId, index};
            top = static_cast<int16_t>(top + kRowHeight + kGap);
        }
    }
    // `top` already lies one gap below the last button. With no menus it is still 8, and the
    // minimum gives a height of 16.
    DGSetDialogClientSize(dialog_, kWidth, std::max<int16_t>(top, 2 * kMargin), 0, false);
    DGSetDialogFramePosition(dialog_, 0, 0);
    DGShowModelessDialog(dialog_, 0);
}

HostMenuWindow::~HostMenuWindow()
{
    // A window the user has closed is already gone from the dialog manager, so it is not closed a
    // second time.
    if (!closed_) DGModelessClose(dialog_);
}

bool HostMenuWindow::IsOpen() const { return !closed_; }

bool HostMenuWindow::TakeChoice(MenuChoice& choice)
{
    if (asked_.empty()) return false;
    choice = asked_.front();
    asked_.pop_front();
    return true;
}

// Clicks are just queued here and handed out by TakeChoice in click order, so no command runs
// inside the dialog's own callback.
int16_t HostMenuWindow::Callback(int16_t message, int16_t dialogId, int16_t item, intptr_t userData, intptr_t)
{
    auto* window = reinterpret_cast<HostMenuWindow*>(userData);
    if (message == DG_MSG_CLOSE) window->closed_ = true;
    if (message != DG_MSG_CLICK) return 0;
    if (item == -1) {  // the close box
        // The flag is set before the close call, so IsOpen() and the destructor already see the
        // window as closed.
        window->closed_ = true;
        DGModelessClose(dialogId);
        return 0;
    }
    // Titles are items too but have no entry in commands_, so a click on one asks for nothing.
    if (const auto found = window->commands_.find(item); found != window->commands_.end())
        window->asked_.push_back(found->second);
    return 0;
}

}  // namespace tessaline_host
