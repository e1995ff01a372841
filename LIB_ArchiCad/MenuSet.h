// archiCad::ui::MenuSet: a host pop-up menu built for one choice, whose commands are
// named by texts. Commands are numbered in one sequence from 1 across the root menu and
// its sub-menus; showing the menu answers the chosen command's name, empty for none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace DG {
class CommandDescriptor;
class Menu;
}  // namespace DG

namespace archiCad::ui {

class MenuSet {
public:
    MenuSet();
    ~MenuSet();
    MenuSet(const MenuSet&) = delete;
    MenuSet& operator=(const MenuSet&) = delete;

    // Adds to the current menu. An icon id of -1 means no icon.
    void AddCommand(const std::string& name, const std::string& text, bool checked, bool enabled, int16_t iconId);
    void AddSeparator();
    // Adds a sub-menu and makes it current until EndPopup.
    void AddPopup(const std::string& text);
    // The menu that was current before the matching AddPopup is current again; on the
    // root menu it beeps and the root stays current.
    void EndPopup();

    // One pointer the owner keeps with the menu (a pop-up widget stores itself here for the
    // page that shows the menu); null after construction.
    void* userPointer = nullptr;

    // The number the next command takes.
    int32_t NextCommandNumber() const { return nextCommand_; }

    // Shows the root menu as a host context menu at a screen point and waits; the
    // device lock is released meanwhile, as for every modal question.
    std::string PopupAt(int16_t x, int16_t y, bool flag);
    std::string PopupAtMouse(bool flag);

private:
    std::vector<std::unique_ptr<DG::Menu>> menus_;  // 0 is the root, titled "-"
    std::vector<int32_t> parents_;                  // -1 for the root
    int32_t current_ = 0;
    std::vector<std::string> commandNames_;  // command n at n - 1
    int32_t nextCommand_ = 1;
    std::vector<std::unique_ptr<DG::CommandDescriptor>> descriptors_;
};

}  // namespace archiCad::ui
