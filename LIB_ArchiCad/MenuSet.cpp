// MenuSet over the host's DG menus and context menu.
#include "LIB_ArchiCad/MenuSet.h"

#include "platform/dg/DGMenu.h"
#include "platform/win/WinSound.h"
#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

// Builds a tree of host menus and turns the number of the chosen command back into its name.
// Additions go to the menu at current_, which AddPopup moves to a new sub-menu and EndPopup moves
// back through parents_. Numbers run on across menus: a command in the root, one in a sub-menu and
// one after EndPopup get 1, 2 and 3.
MenuSet::MenuSet()
{
    menus_.push_back(std::make_unique<DG::Menu>(GS::UniString(u"-")));
    parents_.push_back(-1);
}

MenuSet::~MenuSet() = default;

void MenuSet::AddCommand(const std::string& name, const std::string& text, bool checked, bool enabled, int16_t iconId)
{
    commandNames_.push_back(name);
    auto descriptor = std::make_unique<DG::CommandDescriptor>(DG::Command(nextCommand_), GS::UniString::FromUtf8(text),
                                                              GS::UniString(), true, 0);
    if (checked) descriptor->SetState(true);
    descriptor->SetStatus(enabled);
    if (iconId != -1) descriptor->SetIcon(DG::Icon(ACAPI_GetOwnResModule(), iconId));
    menus_[current_]->AddMenuItem(DG::MenuSimpleItem(*descriptor));
    descriptors_.push_back(std::move(descriptor));
    ++nextCommand_;
}

void MenuSet::AddSeparator() { menus_[current_]->AddMenuItem(DG::MenuSeparatorItem()); }

void MenuSet::AddPopup(const std::string& text)
{
    auto menu = std::make_unique<DG::Menu>(GS::UniString::FromUtf8(text));
    menus_[current_]->AddMenuItem(DG::MenuPopupItem(*menu));
    menus_.push_back(std::move(menu));
    parents_.push_back(current_);
    current_ = static_cast<int32_t>(menus_.size()) - 1;
}

void MenuSet::EndPopup()
{
    // Only the root has a negative parent, so an unmatched call cannot move current_ out of range.
    if (parents_[current_] < 0) {
        win::Beep(300, 300);
        return;
    }
    current_ = parents_[current_];
}

std::string MenuSet::PopupAt(int16_t x, int16_t y, bool flag)
{
    // Starts from the root even if a sub-menu is still current.
    DG::ContextMenu menu(GS::UniString(u"-"), *menus_[0]);
    std::unique_ptr<DG::CommandEvent> event;
    {
        // The inner block ends the device lock's release as soon as the menu closes.
        tgl::ModalQuestionScope question;
        event.reset(menu.Display(DG::NativePoint{x, y}, flag));
    }
    if (!event) return {};
    const int32_t number = event->CommandNumber();
    // Guards the lookup: with three commands, 2 reads index 1, while 0 or 4 gives an empty name.
    if (number < 1 || static_cast<size_t>(number) > commandNames_.size()) return {};
    return commandNames_[static_cast<size_t>(number) - 1];
}

std::string MenuSet::PopupAtMouse(bool flag)
{
    DG::NativePoint mouse;
    DGGetMousePosition(0, &mouse);
    return PopupAt(mouse.x, mouse.y, flag);
}

}  // namespace archiCad::ui
