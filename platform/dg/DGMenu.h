// DG menus of the host's dialog library, stood in for: menus of command items,
// separators and sub-menus, the command descriptors the items show, the mouse position,
// and the context menu that the host shows and answers with the chosen command.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dg/DGIcon.h"
#include "platform/gs/UniString.h"

namespace DG {

struct NativePoint {
    int16_t x = 0;
    int16_t y = 0;
};

class Command {
public:
    explicit Command(int32_t number) : number_(number) {}
    int32_t Number() const { return number_; }

private:
    int32_t number_;
};

class CommandDescriptor {
public:
    // The second text, the visibility and the system command are the host's to use; the
    // stand-in shows none of them.
    CommandDescriptor(const Command& command, const GS::UniString& text, const GS::UniString& secondText, bool visible,
                      int32_t systemCommand)
        : command_(command), text_(text)
    {
        (void)secondText;
        (void)visible;
        (void)systemCommand;
    }

    void SetState(bool checked) { checked_ = checked; }
    void SetStatus(bool enabled) { enabled_ = enabled; }
    void SetIcon(const Icon& icon) { icon_ = icon; }

    int32_t CommandNumber() const { return command_.Number(); }
    const GS::UniString& Text() const { return text_; }
    bool IsChecked() const { return checked_; }
    bool IsEnabled() const { return enabled_; }
    const Icon& GetIcon() const { return icon_; }

private:
    Command command_;
    GS::UniString text_;
    bool checked_ = false;
    bool enabled_ = true;
    Icon icon_;
};

class Menu;

// One entry of a menu; the descriptor and the sub-menu belong to the caller.
class MenuItem {
public:
    enum class Kind { simple, separator, popup };
    Kind GetKind() const { return kind_; }
    const CommandDescriptor* Descriptor() const { return descriptor_; }
    const Menu* Popup() const { return popup_; }

protected:
    MenuItem(Kind kind, const CommandDescriptor* descriptor, const Menu* popup)
        : kind_(kind), descriptor_(descriptor), popup_(popup)
    {
    }

private:
    Kind kind_;
    const CommandDescriptor* descriptor_;
    const Menu* popup_;
};

class MenuSimpleItem : public MenuItem {
public:
    explicit MenuSimpleItem(const CommandDescriptor& descriptor) : MenuItem(Kind::simple, &descriptor, nullptr) {}
};

class MenuSeparatorItem : public MenuItem {
public:
    MenuSeparatorItem() : MenuItem(Kind::separator, nullptr, nullptr) {}
};

class MenuPopupItem : public MenuItem {
public:
    explicit MenuPopupItem(const Menu& menu) : MenuItem(Kind::popup, nullptr, &menu) {}
};

class Menu {
public:
    explicit Menu(const GS::UniString& title) : title_(title) {}
    void AddMenuItem(const MenuItem& item) { items_.push_back(item); }

    const GS::UniString& Title() const { return title_; }
    const std::vector<MenuItem>& Items() const { return items_; }

private:
    GS::UniString title_;
    std::vector<MenuItem> items_;
};

// What a context menu gives back when the user chose an item.
class CommandEvent {
public:
    explicit CommandEvent(int32_t commandNumber) : commandNumber_(commandNumber) {}
    int32_t CommandNumber() const { return commandNumber_; }

private:
    int32_t commandNumber_;
};

class ContextMenu {
public:
    ContextMenu(const GS::UniString& title, const Menu& root) : title_(title), root_(root) {}
    // Runs the menu until the user picks or dismisses it: a new event for a pick (the
    // caller deletes it), null otherwise.
    CommandEvent* Display(const NativePoint& at, bool flag) const;

private:
    GS::UniString title_;
    const Menu& root_;
};

}  // namespace DG

// The mouse position in native screen units; (0, 0) when the stand-in host tells none.
void DGGetMousePosition(int16_t dialogId, DG::NativePoint* position);
